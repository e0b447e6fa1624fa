# The folder the Linux archive holds: the programs as built, their man pages, the README and the
# licence.
set(archive_dir ${PROJECT_BINARY_DIR}/archive)
set(archive_files)
foreach(program ${console_programs})
  list(APPEND archive_files $<TARGET_FILE:${program}> ${PROJECT_SOURCE_DIR}/${program}/${program}.1)
endforeach()
add_custom_target(archive_folder ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${archive_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${archive_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${archive_files} ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          ${archive_dir}
  VERBATIM)
add_dependencies(archive_folder ${console_programs})

# The folder the Linux archive holds: the three programs as built, their man pages, the README
# and the licence.
set(archive_dir ${PROJECT_BINARY_DIR}/archive)
add_custom_target(archive_folder ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${archive_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${archive_dir}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:numspell> $<TARGET_FILE:birthspan> $<TARGET_FILE:textpass>
          ${PROJECT_SOURCE_DIR}/man/numspell.1 ${PROJECT_SOURCE_DIR}/man/birthspan.1 ${PROJECT_SOURCE_DIR}/man/textpass.1
          ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${archive_dir}
  VERBATIM)
add_dependencies(archive_folder numspell birthspan textpass)

# What is installed, and the packages made of it with cpack: on Linux a Debian package and its
# debug symbols package (cpack -G DEB) and the archive people download (cpack -G TGZ), on
# Windows a zip (cpack -G ZIP).

set(CPACK_PACKAGE_NAME console-programs)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Console team <team@console.invalid>")
# The summary names the programs; the description is each program's line, NAME/description.
set(names ${console_programs})
list(POP_BACK names last)
list(JOIN names ", " names)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${names} and ${last}: small console programs")
set(CPACK_PACKAGE_DESCRIPTION)
foreach(program ${console_programs})
  file(READ ${PROJECT_SOURCE_DIR}/${program}/description line)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "${line}")
endforeach()
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)

if(WIN32)
  # The programs, the README as text and the licence, in one folder.
  install(TARGETS ${console_programs} RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION . RENAME README.txt)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  set(CPACK_SYSTEM_NAME ${CONSOLE_WINDOWS})
  set(CPACK_GENERATOR ZIP)
else()
  install(TARGETS ${console_programs} RUNTIME DESTINATION bin)

  # Man pages and the changelog compressed as Debian wants them: at most, with no time stamp.
  set(compressed)
  set(docs ${console_programs})
  list(TRANSFORM docs REPLACE "(.+)" "\\1/\\1.1")
  foreach(file ${docs} packaging/changelog)
    get_filename_component(name ${file} NAME)
    set(gz ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${gz}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/compressed
                       COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/${file} > ${gz}
                       DEPENDS ${file} VERBATIM)
    list(APPEND compressed ${gz})
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${compressed})
  list(FILTER compressed INCLUDE REGEX "\\.1\\.gz$")
  install(FILES ${compressed} DESTINATION share/man/man1)
  install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/compressed/changelog.gz
          DESTINATION share/doc/console-programs)

  # The processor in the archive's name and in Debian's words: a cross build's toolchain file
  # names both; a native build is this machine's.
  if(NOT CONSOLE_ARCHIVE_ARCH)
    set(CONSOLE_ARCHIVE_ARCH ${CMAKE_SYSTEM_PROCESSOR})
  endif()
  if(NOT CONSOLE_DEBIAN_ARCH)
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE CONSOLE_DEBIAN_ARCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CONSOLE_DEBIAN_ARCH})

  # The archive: the programs as built (with their line information, so that the report's
  # addresses can be looked up), their man pages, the README and the licence, in one folder
  # (packaging/archive_folder.cmake makes it; packaging/cpack_config.cmake hands it to cpack).
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${CONSOLE_ARCHIVE_ARCH})
  set(CPACK_CONSOLE_ARCHIVE_DIR ${PROJECT_BINARY_DIR}/archive)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_config.cmake)
  set(CPACK_GENERATOR DEB TGZ)

  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The programs are stripped; their debug information goes into console-programs-dbgsym, where
  # addr2line finds it by build ID.
  set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/dbgsym.cmake)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/lintian.cmake)
  set(CPACK_CONSOLE_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides)
endif()
include(CPack)

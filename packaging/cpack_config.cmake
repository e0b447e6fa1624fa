# Read by cpack for each generator. The archive (TGZ) is the folder the build has made, not the
# installed tree, which is laid out for the Debian package.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INSTALL_CMAKE_PROJECTS "")
  set(CPACK_INSTALLED_DIRECTORIES "${CPACK_CONSOLE_ARCHIVE_DIR};.")
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()

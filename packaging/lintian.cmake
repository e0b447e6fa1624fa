# Run by cpack once the files are in place, before it makes each package: the lintian overrides
# go into the Debian package only, where lintian reads them (an installed prefix has no use for
# them).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(overrides ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
  file(MAKE_DIRECTORY ${overrides})
  file(COPY_FILE ${CPACK_CONSOLE_LINTIAN_OVERRIDES} ${overrides}/${CPACK_PACKAGE_NAME})
endif()

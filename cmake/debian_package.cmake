# make package's Debian package: build/dist/orlinde-saver_<version>_<arch>.deb, the version
# from packaging/debian/changelog.
execute_process(COMMAND dpkg-parsechangelog -l ${PROJECT_SOURCE_DIR}/packaging/debian/changelog -S Version
                OUTPUT_VARIABLE ORLINDE_DEB_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg --print-architecture
                OUTPUT_VARIABLE ORLINDE_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
set(ORLINDE_DEB_NAME "orlinde-saver_${ORLINDE_DEB_VERSION}_${ORLINDE_DEB_ARCH}.deb")
set(ORLINDE_DEB_COMMAND ${PROJECT_SOURCE_DIR}/scripts/package-debian ${CMAKE_BINARY_DIR})
add_custom_target(debian_package
  COMMAND ${ORLINDE_DEB_COMMAND} ${PROJECT_SOURCE_DIR}/build/dist/${ORLINDE_DEB_NAME}
  DEPENDS orlinde-saver
  COMMENT "Packing build/dist/${ORLINDE_DEB_NAME}"
  VERBATIM)

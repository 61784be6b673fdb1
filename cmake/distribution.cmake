# What users get. Linux: `make install` (PREFIX, DESTDIR) puts the program, the settings
# description xscreensaver's dialog reads, a desktop entry for screensaver managers and the
# manual page; `make package` also wraps them in a .deb.
# Windows: `make package` zips the .scr with a note on installing it.
set(ORLINDE_INSTALL_FILES ${PROJECT_SOURCE_DIR}/resources/install)

if(WIN32)
  set(ORLINDE_PACKAGE_NAME "Orlinde-${PROJECT_VERSION}-windows.zip")
  set(ORLINDE_PACKAGE_COMMAND ${PROJECT_SOURCE_DIR}/scripts/package-windows
      $<TARGET_FILE:orlinde-saver> ${ORLINDE_INSTALL_FILES}/windows-install.txt)
  add_custom_target(windows_package
    COMMAND ${ORLINDE_PACKAGE_COMMAND} ${PROJECT_SOURCE_DIR}/build/dist/${ORLINDE_PACKAGE_NAME}
    DEPENDS orlinde-saver
    COMMENT "Packing build/dist/${ORLINDE_PACKAGE_NAME}"
    VERBATIM)
else()
  # Where Debian's xscreensaver packages put their hacks: the daemons look for them there.
  include(GNUInstallDirs)
  set(ORLINDE_HACK_DIR ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
  install(TARGETS orlinde-saver RUNTIME DESTINATION ${ORLINDE_HACK_DIR})
  install(FILES ${ORLINDE_INSTALL_FILES}/orlinde-saver.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
  install(FILES ${ORLINDE_INSTALL_FILES}/orlinde-saver.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # The entry names the program by its installed path, which is known only when installing.
  set(desktop_entry ${CMAKE_BINARY_DIR}/install/orlinde-saver.desktop)
  install(CODE "
    set(hackdir \"\${CMAKE_INSTALL_PREFIX}/${ORLINDE_HACK_DIR}\")
    configure_file(\"${ORLINDE_INSTALL_FILES}/orlinde-saver.desktop.in\" \"${desktop_entry}\" @ONLY)")
  install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)
  include(${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake)
endif()

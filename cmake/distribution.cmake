# What users get. Linux: `make install` (PREFIX, DESTDIR) puts the program, the settings
# description xscreensaver's dialog reads and a desktop entry for screensaver managers.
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
  include(GNUInstallDirs)
  install(TARGETS orlinde-saver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${ORLINDE_INSTALL_FILES}/orlinde-saver.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
  # The entry names the program by its installed path, which is known only when installing.
  set(desktop_entry ${CMAKE_BINARY_DIR}/install/orlinde-saver.desktop)
  install(CODE "
    set(bindir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${ORLINDE_INSTALL_FILES}/orlinde-saver.desktop.in\" \"${desktop_entry}\" @ONLY)")
  install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)
endif()

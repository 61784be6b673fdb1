# What users get. Linux: `make install` (PREFIX, DESTDIR) puts the program, the settings
# description xscreensaver's dialog reads, a desktop entry for screensaver managers, the link
# UKUI's screensaver runs and the manual page; `make package` also wraps them in a .deb.
# Windows: `make package` zips the .scr with a note on installing it, and builds its installer.
set(ORLINDE_INSTALL_FILES ${PROJECT_SOURCE_DIR}/resources/install)

if(WIN32)
  # make package: the zip and the MSI of the 32-bit product, signed when a certificate is
  # given (scripts/package-windows).
  set(ORLINDE_NOTE ${ORLINDE_INSTALL_FILES}/windows-install.txt)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_custom_target(windows_package
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/package-windows $<TARGET_FILE:orlinde-saver> ${ORLINDE_NOTE}
              ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/build/dist
      DEPENDS orlinde-saver
      COMMENT "Packing the Windows zip and MSI into build/dist"
      VERBATIM)
  endif()
  # The tree's own installer, unsigned, for the tests: the product's where the tree is the
  # 32-bit one, a test-only x86_64 one (into System32) where it is not.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(ORLINDE_MSI_ARCH x86)
  else()
    set(ORLINDE_MSI_ARCH x64)
  endif()
  # orlinde_add_installer(<target> <version> <out.msi>): an installer of this tree's saver.
  function(orlinde_add_installer target version out)
    add_custom_command(OUTPUT ${out}
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows-msi $<TARGET_FILE:orlinde-saver> ${version} ${ORLINDE_MSI_ARCH} ${out}
      DEPENDS orlinde-saver ${PROJECT_SOURCE_DIR}/scripts/windows-msi ${ORLINDE_INSTALL_FILES}/orlinde.wxs
              ${PROJECT_SOURCE_DIR}/resources/orlinde.ico
      COMMENT "Building the installer ${out}"
      VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${out})
  endfunction()
  set(ORLINDE_MSI ${CMAKE_BINARY_DIR}/package/Orlinde-${PROJECT_VERSION}.msi)
  orlinde_add_installer(windows_installer ${PROJECT_VERSION} ${ORLINDE_MSI})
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
  # UKUI's screensaver runs a theme's last word from lib/xscreensaver, whatever the system's
  # hack folder: a relative link there, so it holds under any PREFIX and DESTDIR.
  set(ORLINDE_UKUI_DIR lib/xscreensaver)
  file(RELATIVE_PATH hack_from_ukui /${ORLINDE_UKUI_DIR} /${ORLINDE_HACK_DIR}/orlinde-saver)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
  file(CREATE_LINK ${hack_from_ukui} ${CMAKE_BINARY_DIR}/install/orlinde SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/install/orlinde DESTINATION ${ORLINDE_UKUI_DIR})
endif()

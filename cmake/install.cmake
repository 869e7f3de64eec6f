# Installing the program (cmake --install) and the Debian package (cpack -G DEB in the build
# directory): the executable, its desktop entry, icons and manual, and what xscreensaver needs to
# find and describe it.
include(GNUInstallDirs)

set(ZINDLE_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

install(TARGETS zindle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZINDLE_PACKAGING}/zindle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZINDLE_PACKAGING}/zindle.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZINDLE_PACKAGING}/xscreensaver/zindle.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# Icons of Wobbin's face, each size drawn at that size.
foreach(size 32 48 64 128 256)
  set(icon ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/zindle-${size}.png)
  if(EXISTS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME zindle.png)
  else()
    message(WARNING "icon ${icon} is missing; it is not installed")
  endif()
endforeach()

# xscreensaver runs the programs of its list from its own directory: a relative link there, so the
# tree can be moved as a whole (DESTDIR, the package).
install(CODE "
  set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver\")
  file(MAKE_DIRECTORY \"\${dir}\")
  file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver\"
       \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zindle\")
  message(STATUS \"Installing: \${dir}/zindle -> \${target}\")
  file(CREATE_LINK \"\${target}\" \"\${dir}/zindle\" SYMBOLIC)
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zindle)
set(CPACK_PACKAGE_VERSION 1.0.23)
set(CPACK_PACKAGE_VENDOR "Wobbin and Friends")
set(CPACK_PACKAGE_CONTACT "Wobbin and Friends Screen Saver <zindle@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cartoon screen saver with nineteen scenes")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Wobbin the bear cub and his friends play nineteen short cartoon scenes over a
snapshot of the desktop, with sound, a setup dialog and an optional password.

The show runs from xss-lock or xautolock (zindle /s) and inside the window of
xscreensaver from its list of programs (zindle -root); zindle /c sets it up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xss-lock | xautolock")
set(CPACK_STRIP_FILES ON)
include(CPack)

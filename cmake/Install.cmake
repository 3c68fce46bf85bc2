# Installing Vantor as a desktop game: the program, the data pack, a launcher that gives every
# player a working folder of their own, a desktop entry, icons, AppStream metadata and a man page.
include(GNUInstallDirs)

set(VANTOR_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/vantor)
set(VANTOR_LIBEXEC_SUBDIR ${CMAKE_INSTALL_LIBEXECDIR}/vantor)
# The desktop entry's command: the launcher's name for an install whose bin folder is on the PATH,
# its full path for a Debian package, whose launcher lies in /usr/games.
set(VANTOR_DESKTOP_EXEC vantor CACHE STRING "command of the desktop entry")
configure_file(${CMAKE_SOURCE_DIR}/dist/vantor.in ${CMAKE_BINARY_DIR}/dist/vantor @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/vantor.desktop.in ${CMAKE_BINARY_DIR}/dist/vantor.desktop @ONLY)

install(TARGETS vantor RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vantor)
install(PROGRAMS ${CMAKE_BINARY_DIR}/dist/vantor DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VANTOR_RUN_DIR}/Vantor.pak ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/vantor)
install(FILES ${CMAKE_BINARY_DIR}/dist/vantor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/io.github.vantor.Vantor.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/vantor.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(TARGET pack AND TARGET vnt_icons)
  set(VANTOR_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${VANTOR_ICON_DIR}/256x256/apps/vantor.png
    COMMAND vnt_icons ${VANTOR_RUN_DIR}/Vantor.pak ${VANTOR_ICON_DIR}
    DEPENDS vnt_icons ${VANTOR_RUN_DIR}/Vantor.pak pack
    COMMENT "Making the desktop icons")
  add_custom_target(icons ALL DEPENDS ${VANTOR_ICON_DIR}/256x256/apps/vantor.png)
  install(DIRECTORY ${VANTOR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

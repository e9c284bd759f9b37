# cmake --install, the "game" component: the program under lib/, its data under share/,
# a launcher in games/ (Debian's place for games) that starts it on the data, a desktop
# entry with its icon, the AppStream metainfo and a manual page (Package.cmake). cpack -G DEB packs the same
# into the Debian package tallowick.
include(GNUInstallDirs)

set(TALLOWICK_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/tallowick)
set(TALLOWICK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tallowick)

install(TARGETS tallowick RUNTIME DESTINATION ${TALLOWICK_PROGRAM_DIR} COMPONENT game)
install(DIRECTORY ${TALLOWICK_RUN_DIR}/sprites ${TALLOWICK_RUN_DIR}/sounds
  DESTINATION ${TALLOWICK_DATA_DIR} COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demos/ DESTINATION ${TALLOWICK_DATA_DIR}/demos
  COMPONENT game FILES_MATCHING PATTERN "*.demo")

# The installed font is a link to the system's Inconsolata, which the package depends
# on; relative, as Debian wants links within /usr.
install(CODE "
  set(data \"\${CMAKE_INSTALL_PREFIX}/${TALLOWICK_DATA_DIR}\")
  file(RELATIVE_PATH font \"\${data}\" \"${TALLOWICK_FONT_SOURCE}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${data}\")
  file(CREATE_LINK \"\${font}\" \"\$ENV{DESTDIR}\${data}/tw-font.ttf\" SYMBOLIC)
" COMPONENT game)

# The launcher every game on the engine installs (TallowickAssets.cmake).
set(TALLOWICK_GAME_NAME tallowick)
set(TALLOWICK_GAME_TITLE Tallowick)
set(TALLOWICK_GAME_DATA_DIR ${TALLOWICK_DATA_DIR})
set(TALLOWICK_GAME_PROGRAM_DIR ${TALLOWICK_PROGRAM_DIR})
set(TALLOWICK_GAME_DATA_ITEMS "sprites sounds demos tw-font.ttf")
configure_file(${CMAKE_SOURCE_DIR}/cmake/TallowickLauncher.in ${CMAKE_BINARY_DIR}/tallowick-launcher @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/tallowick-launcher DESTINATION games RENAME tallowick COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/tallowick.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
# What software centres list: the game, its keys and its accessibility settings.
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/org.example.tallowick.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/tallowick.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)

# cmake --install: the program under lib/, its data under share/, a launcher in games/
# (Debian's place for games) that starts it on the data, a desktop entry with its icon
# and a manual page. cpack -G DEB packs the same into a Debian package.
include(GNUInstallDirs)

set(TALLOWICK_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/tallowick)
set(TALLOWICK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tallowick)
set(TALLOWICK_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)

install(TARGETS tallowick RUNTIME DESTINATION ${TALLOWICK_PROGRAM_DIR})
install(DIRECTORY ${TALLOWICK_RUN_DIR}/sprites ${TALLOWICK_RUN_DIR}/sounds
  DESTINATION ${TALLOWICK_DATA_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demos/ DESTINATION ${TALLOWICK_DATA_DIR}/demos
  FILES_MATCHING PATTERN "*.demo")

# The installed font is a link to the system's Inconsolata, which the package depends
# on; relative, as Debian wants links within /usr.
install(CODE "
  set(data \"\${CMAKE_INSTALL_PREFIX}/${TALLOWICK_DATA_DIR}\")
  file(RELATIVE_PATH font \"\${data}\" \"${TALLOWICK_FONT_SOURCE}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${data}\")
  file(CREATE_LINK \"\${font}\" \"\$ENV{DESTDIR}\${data}/tw-font.ttf\" SYMBOLIC)
")

configure_file(${CMAKE_SOURCE_DIR}/tools/install/tallowick.in ${CMAKE_BINARY_DIR}/tallowick-launcher @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/tallowick-launcher DESTINATION games RENAME tallowick)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/tallowick.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/tallowick.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian wants manual pages and changelogs compressed, without a time stamp.
foreach(source tallowick.6 changelog)
  add_custom_command(OUTPUT ${TALLOWICK_PACKAGE_DIR}/${source}.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/tools/install/${source} > ${TALLOWICK_PACKAGE_DIR}/${source}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/install/${source} VERBATIM)
endforeach()
file(MAKE_DIRECTORY ${TALLOWICK_PACKAGE_DIR})
add_custom_target(compress_docs ALL DEPENDS
  ${TALLOWICK_PACKAGE_DIR}/tallowick.6.gz ${TALLOWICK_PACKAGE_DIR}/changelog.gz)
install(FILES ${TALLOWICK_PACKAGE_DIR}/tallowick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${TALLOWICK_PACKAGE_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/tools/install/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tallowick)

set(CPACK_PACKAGE_NAME tallowick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tallowick developers <tallowick@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crate-stacking arcade game in coloured characters")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis comes from the summary; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A crate swings to and fro near the top of the screen; drop it onto the
tower. Every crate that lands scores 10 points while the tower scrolls
down ever faster; timed modifiers speed up the swing, bend it or black out
the screen, and the points win a prize. Everything is drawn as bold
coloured characters in an 80 by 24 grid. Games can be recorded as demos
and played back, also without a display.")
# The install then sees its real prefix, so the font link comes out right.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-inconsolata)
include(CPack)

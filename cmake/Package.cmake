# cpack -G DEB: the game as the package tallowick (the "game" component, Install.cmake)
# and the engine as libtallowick-dev (the "dev" component: engine/CMakeLists.txt and the
# API reference of Docs.cmake). Each carries Debian's copyright and changelog files.
include(GNUInstallDirs)

set(TALLOWICK_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(TALLOWICK_DEV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/libtallowick-dev)

# Debian wants manual pages and changelogs compressed, without a time stamp.
foreach(source tallowick.6 changelog)
  add_custom_command(OUTPUT ${TALLOWICK_PACKAGE_DIR}/${source}.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/tools/install/${source} > ${TALLOWICK_PACKAGE_DIR}/${source}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/install/${source} VERBATIM)
endforeach()
file(MAKE_DIRECTORY ${TALLOWICK_PACKAGE_DIR})
add_custom_target(compress_docs ALL DEPENDS
  ${TALLOWICK_PACKAGE_DIR}/tallowick.6.gz ${TALLOWICK_PACKAGE_DIR}/changelog.gz)
set(TALLOWICK_DEBIAN_DOCS ${TALLOWICK_PACKAGE_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/tools/install/copyright)

set(CPACK_COMPONENTS_ALL dev)
if(TARGET tallowick)
  list(APPEND CPACK_COMPONENTS_ALL game)
  install(FILES ${TALLOWICK_PACKAGE_DIR}/tallowick.6.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
  install(FILES ${TALLOWICK_DEBIAN_DOCS}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tallowick COMPONENT game)
endif()
install(FILES ${TALLOWICK_DEBIAN_DOCS} DESTINATION ${TALLOWICK_DEV_DOC_DIR} COMPONENT dev)

set(CPACK_PACKAGE_NAME tallowick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tallowick developers <tallowick@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The install then sees its real prefix, so the font link and tallowick.pc come out right.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)

# Each description's first line is the package's synopsis.
set(CPACK_DEBIAN_GAME_PACKAGE_NAME tallowick)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_DESCRIPTION "crate-stacking arcade game in coloured characters
A crate swings to and fro near the top of the screen; drop it onto the
tower. Every crate that lands scores 10 points while the tower scrolls
down ever faster; timed modifiers speed up the swing, bend it or black out
the screen, and the points win a prize. Everything is drawn as bold
coloured characters in an 80 by 24 grid. Games can be recorded as demos
and played back, also without a display.")
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-inconsolata)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtallowick-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "game engine of coloured characters in a grid (development files)
Tallowick is a small frame-stepped C++ game engine that draws everything
as bold coloured characters in an 80 by 24 grid of cells in a window:
singleton managers for the log, the game loop, the world of objects, the
display, the input and the resources; objects with positions, velocities,
collisions and animated text sprites; heads-up display items; sounds,
music and recorded input. This package holds the headers, the static
library, the CMake package and the pkg-config file, and the API reference.")
# The static library's users link SFML, X11, GL, FreeType and terminfo themselves; the API
# reference links to Debian's jQuery; the asset helper stages Debian's Inconsolata
# unless the game brings its own font.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
  "libsfml-dev (>= 2.5), libx11-dev, libgl-dev, libfreetype-dev, libncurses-dev, libjs-jquery")
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "fonts-inconsolata, pkg-config")
include(CPack)

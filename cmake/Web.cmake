# The browser build: the engine's core, its recordings, its audio and its browser back
# ends (engine/browser) with the game, compiled by Emscripten into a static site, by default
# build/web/: index.html, tallowick.js, tallowick.wasm and tallowick.data (the sprites,
# the font and the demos, preloaded), and the synthesizer that renders the sounds in the
# page (synth.js, synth.wasm, sounds-worker.js). tools/build-web.sh configures and
# builds it:
#
#   emcmake cmake -S . -B build/web-build -G Ninja && cmake --build build/web-build
#
# No SFML, FreeType or terminal here: the page's canvas, keys and local storage stand in.
set(TALLOWICK_WEB_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the browser build's site goes")
set(web_stage ${CMAKE_BINARY_DIR}/stage)

include(cmake/TallowickAssets.cmake)
# The font is the build machine's own, outside Emscripten's system root.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
tallowick_find_font(TALLOWICK_FONT_SOURCE)
if(NOT TALLOWICK_FONT_SOURCE)
  message(FATAL_ERROR "Inconsolata not found: install Debian's fonts-inconsolata.")
endif()

set(web_engine_parts core recordings audio browser)
set(web_sources "")
set(web_include_dirs "")
foreach(part ${web_engine_parts})
  file(GLOB part_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${part}/*.cpp)
  list(APPEND web_sources ${part_sources})
  list(APPEND web_include_dirs ${PROJECT_SOURCE_DIR}/engine/${part})
endforeach()
# The audio but its native back end: the page's WebAudio (engine/browser) plays instead.
list(REMOVE_ITEM web_sources ${PROJECT_SOURCE_DIR}/engine/audio/SfmlAudio.cpp)
file(GLOB game_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp)
list(REMOVE_ITEM game_sources ${PROJECT_SOURCE_DIR}/game/main.cpp)

add_executable(tallowick ${web_sources} ${game_sources} ${PROJECT_SOURCE_DIR}/game/browser/main.cpp)
target_include_directories(tallowick PRIVATE ${web_include_dirs} ${PROJECT_SOURCE_DIR}/game)
target_compile_definitions(tallowick PRIVATE TALLOWICK_VERSION="${PROJECT_VERSION}")
set(page_libraries ${PROJECT_SOURCE_DIR}/engine/browser/page.js
  ${PROJECT_SOURCE_DIR}/engine/browser/audio.js)
target_link_options(tallowick PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/engine/browser/page.js"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/engine/browser/audio.js"
  --preload-file ${web_stage}@/)
set_target_properties(tallowick PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${TALLOWICK_WEB_DIR}
  LINK_DEPENDS "${page_libraries};${web_stage}.stamp")

# The sounds travel as the synthesizer, not as WAV files (4.1 MB, which gzip leaves at
# 3.8 MB): the page renders them in web workers while the game's code and data come in
# (tools/synth/web/sounds.js, a --pre-js of the game), the same bytes tallowick-synth
# writes for the native build.
file(GLOB synth_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/synth/*.cpp)
list(REMOVE_ITEM synth_sources ${PROJECT_SOURCE_DIR}/tools/synth/main.cpp)
add_executable(synth ${synth_sources} ${PROJECT_SOURCE_DIR}/tools/synth/web/worker.cpp)
target_include_directories(synth PRIVATE ${PROJECT_SOURCE_DIR}/tools/synth)
target_compile_options(synth PRIVATE -ffp-contract=off)
target_link_options(synth PRIVATE -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0)
set_target_properties(synth PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALLOWICK_WEB_DIR})
add_custom_command(TARGET synth POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/tools/synth/web/sounds-worker.js
    ${TALLOWICK_WEB_DIR}/sounds-worker.js
  VERBATIM)
set(sounds_script ${PROJECT_SOURCE_DIR}/tools/synth/web/sounds.js)
target_link_options(tallowick PRIVATE --pre-js ${sounds_script})
set_property(TARGET tallowick APPEND PROPERTY LINK_DEPENDS ${sounds_script})
add_dependencies(tallowick synth)

# What the page preloads, staged in one folder: the same files as the native run folder.
file(GLOB sprite_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sprites/*-spr.txt)
file(GLOB demo_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/demos/*.demo)
add_custom_command(OUTPUT ${web_stage}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_stage}/sprites ${web_stage}/demos
  COMMAND ${CMAKE_COMMAND} -E copy ${sprite_files} ${web_stage}/sprites
  COMMAND ${CMAKE_COMMAND} -E copy ${demo_files} ${web_stage}/demos
  COMMAND ${CMAKE_COMMAND} -E copy ${TALLOWICK_FONT_SOURCE} ${web_stage}/tw-font.ttf
  COMMAND ${CMAKE_COMMAND} -E touch ${web_stage}.stamp
  DEPENDS ${sprite_files} ${demo_files}
  COMMENT "Staging the page's data"
  VERBATIM)
add_custom_target(web_stage DEPENDS ${web_stage}.stamp)
add_dependencies(tallowick web_stage)

# The page's icon is the desktop's: without one the browser asks for /favicon.ico,
# which a static host does not have, and says so in the console. Both are copied again
# whenever they change, the program or not.
add_custom_command(
  OUTPUT ${TALLOWICK_WEB_DIR}/index.html ${TALLOWICK_WEB_DIR}/tallowick.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${TALLOWICK_WEB_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/tools/install/tallowick.svg
    ${TALLOWICK_WEB_DIR}/tallowick.svg
  DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/tools/install/tallowick.svg
  COMMENT "Copying the page"
  VERBATIM)
add_custom_target(web_page ALL
  DEPENDS ${TALLOWICK_WEB_DIR}/index.html ${TALLOWICK_WEB_DIR}/tallowick.svg)

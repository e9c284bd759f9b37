# Renders the game's sound effects and music with our own synthesizer at build time,
# so the repository holds the tunes as notes in tools/synth/ and no recorded audio.

file(GLOB SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
list(REMOVE_ITEM SYNTH_SOURCES ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
add_library(tallowick_synth_lib STATIC ${SYNTH_SOURCES})
target_include_directories(tallowick_synth_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/synth)
# Fused multiply-adds round differently from separate ones; keeping them apart makes
# the samples the same on every machine and compiler setting.
target_compile_options(tallowick_synth_lib PRIVATE -ffp-contract=off)

add_executable(tallowick-synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
target_link_libraries(tallowick-synth PRIVATE tallowick_synth_lib)

set(TALLOWICK_SOUNDS crate-drop crate-stack crate-explode menu-music game-music prize-music)
set(STAGED_SOUNDS)
foreach(sound ${TALLOWICK_SOUNDS})
  list(APPEND STAGED_SOUNDS ${TALLOWICK_RUN_DIR}/sounds/${sound}.wav)
endforeach()
add_custom_command(OUTPUT ${STAGED_SOUNDS}
  COMMAND tallowick-synth ${TALLOWICK_RUN_DIR}/sounds
  DEPENDS tallowick-synth
  COMMENT "Rendering the game's sounds"
  VERBATIM)
add_custom_target(stage_sounds DEPENDS ${STAGED_SOUNDS})

# tests/ is read after this file, so the synthesizer's test is linked to the library
# once the whole top-level directory has been read.
function(tallowick_link_synth_test)
  if(TARGET synth_test)
    target_link_libraries(synth_test PRIVATE tallowick_synth_lib)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tallowick_link_synth_test)

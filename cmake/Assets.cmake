# Stages the run directory: the program's sprites/, sounds/ and tw-font.ttf, with the
# helper that games built on the installed engine use too.

file(GLOB SPRITE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sprites/*-spr.txt)
tallowick_stage_assets(tallowick DIRECTORY ${TALLOWICK_RUN_DIR}
  SPRITES ${SPRITE_FILES} FONT ${TALLOWICK_FONT_SOURCE})

include(${CMAKE_SOURCE_DIR}/cmake/Sounds.cmake OPTIONAL)

# Everything the program reads, for the tests and tools that run it.
add_custom_target(stage_assets ALL)
add_dependencies(stage_assets tallowick_assets)
if(TARGET stage_sounds)
  add_dependencies(stage_assets stage_sounds)
  add_dependencies(tallowick stage_sounds)
endif()

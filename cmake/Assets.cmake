# Stages the run directory: the program's sprites/, sounds/ and tw-font.ttf, with the
# helper that games built on the installed engine use too, and demos/, which the
# attract mode plays.

file(GLOB SPRITE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sprites/*-spr.txt)
tallowick_stage_assets(tallowick DIRECTORY ${TALLOWICK_RUN_DIR}
  SPRITES ${SPRITE_FILES} FONT ${TALLOWICK_FONT_SOURCE})

include(${CMAKE_SOURCE_DIR}/cmake/Sounds.cmake OPTIONAL)

file(GLOB DEMO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demos/*.demo)
set(STAGED_DEMOS)
foreach(demo ${DEMO_FILES})
  get_filename_component(name ${demo} NAME)
  add_custom_command(OUTPUT ${TALLOWICK_RUN_DIR}/demos/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${demo} ${TALLOWICK_RUN_DIR}/demos/${name}
    DEPENDS ${demo} VERBATIM)
  list(APPEND STAGED_DEMOS ${TALLOWICK_RUN_DIR}/demos/${name})
endforeach()

# Everything the program reads, for the tests and tools that run it.
add_custom_target(stage_assets ALL DEPENDS ${STAGED_DEMOS})
add_dependencies(stage_assets tallowick_assets)
if(TARGET stage_sounds)
  add_dependencies(stage_assets stage_sounds)
  add_dependencies(tallowick stage_sounds)
endif()

# Stages the run directory: the program's sprites/, sounds/ and tw-font.ttf.

# No font file is kept in the repository: take Inconsolata from Debian's
# fonts-inconsolata, whose glyphs fit a 12.8-pixel cell at size 25.
find_file(TALLOWICK_FONT_SOURCE
  NAMES Inconsolata.otf Inconsolata-Regular.ttf Inconsolata.ttf
  PATHS /usr/share/fonts/truetype/inconsolata /usr/share/fonts/opentype/inconsolata
  NO_DEFAULT_PATH)
if(NOT TALLOWICK_FONT_SOURCE)
  message(FATAL_ERROR "Inconsolata not found: install Debian's fonts-inconsolata")
endif()

file(GLOB SPRITE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sprites/*-spr.txt)
set(STAGED_SPRITES)
foreach(sprite ${SPRITE_FILES})
  get_filename_component(name ${sprite} NAME)
  set(staged ${TALLOWICK_RUN_DIR}/sprites/${name})
  add_custom_command(OUTPUT ${staged}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sprite} ${staged}
    DEPENDS ${sprite} VERBATIM)
  list(APPEND STAGED_SPRITES ${staged})
endforeach()

add_custom_command(OUTPUT ${TALLOWICK_RUN_DIR}/tw-font.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TALLOWICK_FONT_SOURCE} ${TALLOWICK_RUN_DIR}/tw-font.ttf
  DEPENDS ${TALLOWICK_FONT_SOURCE} VERBATIM)

include(${CMAKE_SOURCE_DIR}/cmake/Sounds.cmake OPTIONAL)

add_custom_target(stage_assets ALL DEPENDS ${STAGED_SPRITES} ${TALLOWICK_RUN_DIR}/tw-font.ttf)
if(TARGET stage_sounds)
  add_dependencies(stage_assets stage_sounds)
endif()
if(TARGET tallowick)
  add_dependencies(tallowick stage_assets)
endif()

# Stages the run directory: the program's sprites/, sounds/, demos/ (which the attract
# mode plays) and tw-font.ttf.

# No font file is kept in the repository: take Inconsolata from Debian's
# fonts-inconsolata, whose glyphs fit a 12.8-pixel cell at size 25.
find_file(TALLOWICK_FONT_SOURCE
  NAMES Inconsolata.otf Inconsolata-Regular.ttf Inconsolata.ttf
  PATHS /usr/share/fonts/truetype/inconsolata /usr/share/fonts/opentype/inconsolata
  NO_DEFAULT_PATH)
if(NOT TALLOWICK_FONT_SOURCE)
  message(FATAL_ERROR "Inconsolata not found: install Debian's fonts-inconsolata")
endif()

# Copies the files the pattern finds into the run directory's folder; their staged
# paths go to the list named by `staged_list`.
function(stage_files staged_list pattern folder)
  file(GLOB sources CONFIGURE_DEPENDS ${pattern})
  set(staged_files)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME)
    set(staged ${TALLOWICK_RUN_DIR}/${folder}/${name})
    add_custom_command(OUTPUT ${staged}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${staged}
      DEPENDS ${source} VERBATIM)
    list(APPEND staged_files ${staged})
  endforeach()
  set(${staged_list} ${staged_files} PARENT_SCOPE)
endfunction()

stage_files(STAGED_SPRITES ${CMAKE_SOURCE_DIR}/sprites/*-spr.txt sprites)
stage_files(STAGED_DEMOS ${CMAKE_SOURCE_DIR}/demos/*.demo demos)

add_custom_command(OUTPUT ${TALLOWICK_RUN_DIR}/tw-font.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TALLOWICK_FONT_SOURCE} ${TALLOWICK_RUN_DIR}/tw-font.ttf
  DEPENDS ${TALLOWICK_FONT_SOURCE} VERBATIM)

include(${CMAKE_SOURCE_DIR}/cmake/Sounds.cmake OPTIONAL)

add_custom_target(stage_assets ALL DEPENDS ${STAGED_SPRITES} ${STAGED_DEMOS} ${TALLOWICK_RUN_DIR}/tw-font.ttf)
if(TARGET stage_sounds)
  add_dependencies(stage_assets stage_sounds)
endif()
if(TARGET tallowick)
  add_dependencies(tallowick stage_assets)
endif()

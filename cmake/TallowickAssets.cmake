# Staging a game's run directory. The engine reads everything relative to the working
# directory: the program runs in a folder beside sprites/, sounds/ and the font.
#
#   tallowick_stage_assets(<program>
#     [DIRECTORY <dir>]     where the program is built and runs; default: run/ in the
#                           current binary directory
#     [SPRITES <file>...]   copied into <dir>/sprites/
#     [SOUNDS <file>...]    copied into <dir>/sounds/; files another build step makes
#                           are fine, give their full paths
#     [FONT <file>]         default: Inconsolata from Debian's fonts-inconsolata
#     [FONT_NAME <name>])   the name in <dir>; default tw-font.ttf, the display
#                           manager's default font file
#
# A target <program>_assets copies what changed before every build of the program.

# Inconsolata's glyphs fit the engine's 12.8-pixel cell at the character size 25.
# Sets <result> to its path, or to a false value when it is not installed (or when
# TALLOWICK_FONT_SOURCE, which may name another font, names no file).
function(tallowick_find_font result)
  find_file(TALLOWICK_FONT_SOURCE
    NAMES Inconsolata.otf Inconsolata-Regular.ttf Inconsolata.ttf
    PATHS /usr/share/fonts/truetype/inconsolata /usr/share/fonts/opentype/inconsolata
    NO_DEFAULT_PATH)
  if(EXISTS "${TALLOWICK_FONT_SOURCE}")
    set(${result} ${TALLOWICK_FONT_SOURCE} PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

function(tallowick_stage_assets program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIRECTORY;FONT;FONT_NAME" "SPRITES;SOUNDS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tallowick_stage_assets(${program}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${program})
    message(FATAL_ERROR "tallowick_stage_assets(${program}): no such target")
  endif()
  if(NOT arg_DIRECTORY)
    set(arg_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/run)
  endif()
  if(NOT arg_FONT_NAME)
    set(arg_FONT_NAME tw-font.ttf)
  endif()
  if(NOT arg_FONT)
    tallowick_find_font(arg_FONT)
    if(NOT arg_FONT)
      message(FATAL_ERROR "tallowick_stage_assets(${program}): no font; "
        "install Debian's fonts-inconsolata or pass FONT <file>")
    endif()
  endif()

  set(staged)
  foreach(kind SPRITES SOUNDS)
    string(TOLOWER ${kind} folder)
    foreach(file ${arg_${kind}})
      get_filename_component(source ${file} ABSOLUTE)
      get_filename_component(name ${file} NAME)
      set(target_file ${arg_DIRECTORY}/${folder}/${name})
      add_custom_command(OUTPUT ${target_file}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target_file}
        DEPENDS ${source} VERBATIM)
      list(APPEND staged ${target_file})
    endforeach()
  endforeach()
  get_filename_component(font ${arg_FONT} ABSOLUTE)
  add_custom_command(OUTPUT ${arg_DIRECTORY}/${arg_FONT_NAME}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${arg_DIRECTORY}/${arg_FONT_NAME}
    DEPENDS ${font} VERBATIM)
  list(APPEND staged ${arg_DIRECTORY}/${arg_FONT_NAME})

  add_custom_target(${program}_assets ALL DEPENDS ${staged})
  add_dependencies(${program} ${program}_assets)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${arg_DIRECTORY})
endfunction()

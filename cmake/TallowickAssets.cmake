# Staging a game's run directory, and installing the game. The engine reads everything
# relative to the game's data folder (tw::findDataFolder): the program runs in a folder
# beside sprites/, sounds/ and the font, and finds them there from any working directory.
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
#
#   tallowick_install_game(<program>
#     [TITLE <title>]       the launcher's comment; default: the program's name
#     [DATA <path>...])     files or folders installed in the data folder beside
#                           what tallowick_stage_assets() staged, e.g. demos
#
# Installs the game as Tallowick's own is installed: the program in
# lib/<program>/, the staged sprites, sounds and font (and DATA) in share/<program>/, and
# a launcher games/<program> that runs it on a folder of the user's
# ($XDG_STATE_HOME/<program>, linking to the data), where its log goes. The program run
# by itself finds its data there too: tw::GameInfo's installed_data is
# ../../share/<program> from the program's folder unless the game names another.

# Inconsolata's glyphs fit the engine's 12.8-pixel cell at the character size 25.
# Sets <result> to its path, or to a false value when it is not installed (or when
# TALLOWICK_FONT_SOURCE, which may name another font, names no file).
set(TALLOWICK_ASSETS_HELPER_DIR ${CMAKE_CURRENT_LIST_DIR})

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
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${arg_DIRECTORY}
    TALLOWICK_STAGED_SPRITES "${arg_SPRITES}" TALLOWICK_STAGED_SOUNDS "${arg_SOUNDS}"
    TALLOWICK_STAGED_FONT ${arg_DIRECTORY}/${arg_FONT_NAME})
endfunction()

function(tallowick_install_game program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TITLE" "DATA")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tallowick_install_game(${program}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_target_property(font ${program} TALLOWICK_STAGED_FONT)
  if(NOT font)
    message(FATAL_ERROR "tallowick_install_game(${program}): call tallowick_stage_assets(${program}) first")
  endif()
  include(GNUInstallDirs)
  # lib/<program> whatever the prefix, so the data is ../../share/<program> from it.
  set(program_dir lib/${program})
  set(data_dir ${CMAKE_INSTALL_DATADIR}/${program})

  install(TARGETS ${program} RUNTIME DESTINATION ${program_dir})
  get_target_property(sprites ${program} TALLOWICK_STAGED_SPRITES)
  get_target_property(sounds ${program} TALLOWICK_STAGED_SOUNDS)
  get_filename_component(font_name ${font} NAME)
  set(items ${font_name})
  if(sprites)
    install(FILES ${sprites} DESTINATION ${data_dir}/sprites)
    list(APPEND items sprites)
  endif()
  if(sounds)
    install(FILES ${sounds} DESTINATION ${data_dir}/sounds)
    list(APPEND items sounds)
  endif()
  install(FILES ${font} DESTINATION ${data_dir})
  foreach(path ${arg_DATA})
    get_filename_component(path ${path} ABSOLUTE)
    get_filename_component(name ${path} NAME)
    if(IS_DIRECTORY ${path})
      install(DIRECTORY ${path} DESTINATION ${data_dir})
    else()
      install(FILES ${path} DESTINATION ${data_dir})
    endif()
    list(APPEND items ${name})
  endforeach()

  set(TALLOWICK_GAME_NAME ${program})
  set(TALLOWICK_GAME_TITLE ${program})
  if(arg_TITLE)
    set(TALLOWICK_GAME_TITLE ${arg_TITLE})
  endif()
  set(TALLOWICK_GAME_DATA_DIR ${data_dir})
  set(TALLOWICK_GAME_PROGRAM_DIR ${program_dir})
  list(JOIN items " " TALLOWICK_GAME_DATA_ITEMS)
  configure_file(${TALLOWICK_ASSETS_HELPER_DIR}/TallowickLauncher.in
    ${CMAKE_CURRENT_BINARY_DIR}/${program}-launcher @ONLY)
  install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/${program}-launcher DESTINATION games RENAME ${program})
endfunction()

# Build-time assets: voice lines, named sounds, the music and jingles and the emoji pictures, all
# made from the sources in assets/ (and third_party/twemoji) into ${SUPERMARKET_GENERATED_ASSETS}:
#   sounds/<name>.ogg (recipes in sounds/, scores in music/), sounds/list.json
#   voice/child_<i>.ogg, voice/section_<i>.ogg
#   pictures/<name>.svg
# One command per file, so make and ninja make them in parallel and remake only what changed.

set(_assets_src ${CMAKE_SOURCE_DIR}/assets)
set(_assets_tools ${CMAKE_SOURCE_DIR}/tools)
set(_assets_gen ${SUPERMARKET_GENERATED_ASSETS})

# --- tools -------------------------------------------------------------------------------
# A missing tool does not stop the configure (the code can still be built), but the assets
# target then fails with the packages to install.
set(_assets_missing "")
set(_assets_packages "")
function(_assets_need program package)
  find_program(SUPERMARKET_${program}_PROGRAM ${program})
  if(NOT SUPERMARKET_${program}_PROGRAM)
    set(_assets_missing "${_assets_missing};'${program}' (Debian package ${package})" PARENT_SCOPE)
    set(_assets_packages "${_assets_packages};${package}" PARENT_SCOPE)
  endif()
endfunction()
_assets_need(bash bash)
_assets_need(awk gawk)
_assets_need(sed sed)
_assets_need(sox sox)
_assets_need(text2wave festival)
_assets_need(abc2midi abcmidi)
_assets_need(fluidsynth fluidsynth)
# The General MIDI instruments the scores are played with.
find_file(SUPERMARKET_SOUNDFONT FluidR3_GM.sf2 PATHS /usr/share/sounds/sf2 DOC "General MIDI SoundFont for the music")
# The voice the lines are spoken with.
find_path(SUPERMARKET_VOICE_DIR cmu_us_slt_arctic_hts.htsvoice
  PATHS /usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts DOC "Festival's HTS voice for the voice lines")
if(NOT SUPERMARKET_VOICE_DIR)
  list(APPEND _assets_missing "Festival's voice cmu_us_slt_arctic_hts (Debian package festvox-us-slt-hts)")
  list(APPEND _assets_packages festvox-us-slt-hts)
endif()
if(NOT SUPERMARKET_SOUNDFONT)
  list(APPEND _assets_missing "the General MIDI SoundFont FluidR3_GM.sf2 (Debian package fluid-soundfont-gm)")
  list(APPEND _assets_packages fluid-soundfont-gm)
endif()
if(SUPERMARKET_sox_PROGRAM)
  execute_process(COMMAND ${SUPERMARKET_sox_PROGRAM} -h OUTPUT_VARIABLE _assets_sox_help ERROR_QUIET)
  if(NOT _assets_sox_help MATCHES " vorbis ")
    list(APPEND _assets_missing "sox's Ogg Vorbis writer (Debian package libsox-fmt-all)")
    list(APPEND _assets_packages libsox-fmt-all)
  endif()
endif()
list(FILTER _assets_missing EXCLUDE REGEX "^$")
list(FILTER _assets_packages EXCLUDE REGEX "^$")

if(_assets_missing)
  list(JOIN _assets_missing ", " _assets_missing_text)
  list(JOIN _assets_packages " " _assets_packages_text)
  set(_assets_fix "apt-get install ${_assets_packages_text}, then configure again (./play and ./test do both)")
  message(WARNING "Cannot make the game's sounds and pictures, missing: ${_assets_missing_text}. ${_assets_fix}")
  add_custom_target(assets ALL
    COMMAND ${CMAKE_COMMAND} -E echo "error: cannot make the assets, missing: ${_assets_missing_text}. ${_assets_fix}"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
  return()
endif()

set(_assets_outputs "")

# --- voice lines and section names ---------------------------------------------------------
# Line i of a text file (from 0) becomes <prefix>_<i>.ogg. Every line's file depends on the
# whole text file, so editing one line remakes that file's lines (a second or so).
function(_assets_voice text_file prefix least)
  file(STRINGS ${text_file} lines)
  list(LENGTH lines count)
  if(count LESS least)
    message(FATAL_ERROR "${text_file} has ${count} lines, the game needs ${least}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${text_file})
  math(EXPR last "${count} - 1")
  set(outs "")
  foreach(i RANGE ${last})
    set(out ${_assets_gen}/voice/${prefix}_${i}.ogg)
    add_custom_command(OUTPUT ${out}
      COMMAND ${SUPERMARKET_bash_PROGRAM} ${_assets_tools}/make_voice.sh ${text_file} ${i} ${out}
      DEPENDS ${text_file} ${_assets_tools}/make_voice.sh
      COMMENT "Voice ${prefix} ${i}"
      VERBATIM)
    list(APPEND outs ${out})
  endforeach()
  set(_assets_outputs ${_assets_outputs} ${outs} PARENT_SCOPE)
endfunction()
_assets_voice(${_assets_src}/voice/child.txt child 20)
_assets_voice(${_assets_src}/voice/sections.txt section 7)

# --- music and jingles: every score in music/ is played into sounds/<stem>.ogg -------------
file(GLOB _assets_scores CONFIGURE_DEPENDS ${_assets_src}/music/*.abc)
foreach(score IN LISTS _assets_scores)
  get_filename_component(name "${score}" NAME_WE)
  set(out "${_assets_gen}/sounds/${name}.ogg")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${SUPERMARKET_bash_PROGRAM} ${_assets_tools}/make_music.sh "${score}" ${SUPERMARKET_SOUNDFONT} "${out}"
    DEPENDS "${score}" ${_assets_tools}/make_music.sh ${SUPERMARKET_SOUNDFONT}
    COMMENT "Music ${name}"
    VERBATIM)
  list(APPEND _assets_outputs "${out}")
endforeach()

# --- named sounds: one recipe (or score) each, in the registry's order -----------------------
# One recipe into one Ogg file (the effect clips below are made the same way).
function(_assets_sound recipe name out)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${SUPERMARKET_bash_PROGRAM} ${_assets_tools}/make_sound.sh "${recipe}" "${out}"
    DEPENDS "${recipe}" ${_assets_tools}/make_sound.sh
    COMMENT "Sound ${name}"
    VERBATIM)
endfunction()
set(_assets_registry ${_assets_src}/sounds/registry.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_assets_registry})
file(STRINGS ${_assets_registry} _assets_sound_names)
file(GLOB _assets_recipes CONFIGURE_DEPENDS ${_assets_src}/sounds/*.sox)
set(_assets_sound_recipes "")
foreach(name IN LISTS _assets_sound_names)
  set(recipe "${_assets_src}/sounds/${name}.sox")
  set(score "${_assets_src}/music/${name}.abc")
  if(EXISTS "${score}" AND EXISTS "${recipe}")
    message(FATAL_ERROR "\"${name}\" has both a score ${score} and a recipe ${recipe}: keep one")
  elseif(EXISTS "${score}")
    list(APPEND _assets_sound_recipes "${score}")  # made above with the music
    continue()
  elseif(NOT EXISTS "${recipe}")
    message(FATAL_ERROR "${_assets_registry} names \"${name}\" but there is no recipe ${recipe} or score ${score}")
  endif()
  list(REMOVE_ITEM _assets_recipes "${recipe}")
  set(out "${_assets_gen}/sounds/${name}.ogg")
  _assets_sound("${recipe}" "${name}" "${out}")
  list(APPEND _assets_outputs "${out}")
  list(APPEND _assets_sound_recipes "${recipe}")
endforeach()
foreach(recipe IN LISTS _assets_recipes)
  message(WARNING "${recipe} is not named in ${_assets_registry}, so the game never hears it")
endforeach()

# --- the particle registry's one-shot clips: every recipe in sounds/effects/ and every
# spoken line in voice/effects/ (one text file each); scenes name them by file stem. They are
# not in the sound registry's list: the registry's own player plays them.
file(GLOB _assets_effect_recipes CONFIGURE_DEPENDS ${_assets_src}/sounds/effects/*.sox)
foreach(recipe IN LISTS _assets_effect_recipes)
  get_filename_component(name "${recipe}" NAME_WE)
  set(out "${_assets_gen}/sounds/${name}.ogg")
  _assets_sound("${recipe}" "${name}" "${out}")
  list(APPEND _assets_outputs "${out}")
endforeach()
file(GLOB _assets_effect_voices CONFIGURE_DEPENDS ${_assets_src}/voice/effects/*.txt)
foreach(text IN LISTS _assets_effect_voices)
  get_filename_component(name "${text}" NAME_WE)
  set(out "${_assets_gen}/voice/${name}.ogg")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${SUPERMARKET_bash_PROGRAM} ${_assets_tools}/make_voice.sh "${text}" 0 "${out}"
    DEPENDS "${text}" ${_assets_tools}/make_voice.sh
    COMMENT "Voice ${name}"
    VERBATIM)
  list(APPEND _assets_outputs "${out}")
endforeach()

add_custom_command(OUTPUT ${_assets_gen}/sounds/list.json
  COMMAND ${CMAKE_COMMAND} -DREGISTRY=${_assets_registry} -DRECIPES=${_assets_src}/sounds
    -DSCORES=${_assets_src}/music -DMUSIC=theme_menu
    -DOUT=${_assets_gen}/sounds/list.json -P ${_assets_tools}/write_sound_list.cmake
  DEPENDS ${_assets_registry} ${_assets_sound_recipes} ${_assets_tools}/write_sound_list.cmake
  COMMENT "Sound list"
  VERBATIM)
list(APPEND _assets_outputs ${_assets_gen}/sounds/list.json)

# --- pictures: the vendored emoji set, copied under our names ------------------------------
set(_assets_emoji ${CMAKE_SOURCE_DIR}/third_party/twemoji/svg)
file(GLOB _assets_emoji_files CONFIGURE_DEPENDS ${_assets_emoji}/*.svg)

set(_assets_pictures_list ${_assets_src}/pictures.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_assets_pictures_list})
file(READ ${_assets_pictures_list} _assets_pictures_json)
string(JSON _assets_picture_count ERROR_VARIABLE _assets_json_error LENGTH "${_assets_pictures_json}")
if(_assets_json_error)
  message(FATAL_ERROR "${_assets_pictures_list}: ${_assets_json_error}")
endif()
set(_assets_pictures "")
math(EXPR _assets_last "${_assets_picture_count} - 1")
foreach(i RANGE ${_assets_last})
  string(JSON name MEMBER "${_assets_pictures_json}" ${i})
  if(NOT name MATCHES "^[a-z0-9_]+$")
    message(FATAL_ERROR "${_assets_pictures_list}: picture name \"${name}\" is not lowercase ASCII with underscores")
  endif()
  list(APPEND _assets_pictures ${_assets_gen}/pictures/${name}.svg)
endforeach()
# The outliner wraps the pictures that ask for it in the game's ink outline.
add_executable(outline_svg ${_assets_tools}/outline_svg.cpp)
target_compile_options(outline_svg PRIVATE ${SUPERMARKET_WARNINGS})
if(SUPERMARKET_SANITIZE)
  # a build tool: the sanitizers' leak report at exit must not fail the build
  target_compile_options(outline_svg PRIVATE -fno-sanitize=all)
  target_link_options(outline_svg PRIVATE -fno-sanitize=all)
endif()
add_custom_command(OUTPUT ${_assets_pictures}
  COMMAND ${CMAKE_COMMAND} -DLIST=${_assets_pictures_list} -DPACKAGE=${_assets_emoji}
    -DOUT=${_assets_gen}/pictures -DOUTLINER=$<TARGET_FILE:outline_svg> -P ${_assets_tools}/copy_pictures.cmake
  DEPENDS ${_assets_pictures_list} ${_assets_emoji_files} ${_assets_tools}/copy_pictures.cmake outline_svg
  COMMENT "Pictures"
  VERBATIM)
list(APPEND _assets_outputs ${_assets_pictures})

# --- what an older checkout made and this one does not -----------------------------------
# The page packs the whole generated folder and the install copies it, so a file left by an
# earlier build (a sound since renamed, a line since cut, a picture since dropped) would ship and
# be tested as the game's. Only the folders the build writes are looked at.
set(_assets_made "")
foreach(out IN LISTS _assets_outputs)
  file(RELATIVE_PATH rel "${_assets_gen}" "${out}")
  list(APPEND _assets_made "${rel}")
endforeach()
file(GLOB_RECURSE _assets_found LIST_DIRECTORIES false RELATIVE "${_assets_gen}"
  "${_assets_gen}/sounds/*" "${_assets_gen}/voice/*" "${_assets_gen}/pictures/*")
set(_assets_stale "")
foreach(rel IN LISTS _assets_found)
  if(NOT rel IN_LIST _assets_made)
    file(REMOVE "${_assets_gen}/${rel}")
    list(APPEND _assets_stale "${rel}")
  endif()
endforeach()
if(_assets_stale)
  list(JOIN _assets_stale ", " _assets_stale_text)
  message(STATUS "Removed generated files this build no longer makes (from ${_assets_gen}): ${_assets_stale_text}")
endif()

add_custom_target(assets ALL DEPENDS ${_assets_outputs})

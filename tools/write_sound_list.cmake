# Writes the list of named sounds (gen/sounds/list.json): the music first (entry 0, the tune
# the game starts with), then every name of assets/sounds/registry.txt in its order, each with
# its file and whether it loops (a recipe with a `loop` line or a score that renders as a loop
# loops; the music always does).
#
# cmake -DREGISTRY=assets/sounds/registry.txt -DRECIPES=assets/sounds -DSCORES=assets/music
#       -DMUSIC=theme_menu -DOUT=gen/sounds/list.json -P write_sound_list.cmake
foreach(var REGISTRY RECIPES SCORES MUSIC OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "write_sound_list: -D${var}=... is required")
  endif()
endforeach()

file(STRINGS "${REGISTRY}" names)
set(entries "  {\"name\": \"Music\", \"file\": \"${MUSIC}.ogg\", \"loop\": true}")
foreach(name IN LISTS names)
  set(recipe "${RECIPES}/${name}.sox")
  set(score "${SCORES}/${name}.abc")
  if(EXISTS "${score}")
    file(STRINGS "${score}" loop_lines REGEX "^%[ \t]*render:[ \t]*loop")
  elseif(EXISTS "${recipe}")
    file(STRINGS "${recipe}" loop_lines REGEX "^[ \t]*loop[ \t]")
  else()
    message(FATAL_ERROR "write_sound_list: ${REGISTRY} names \"${name}\" but neither ${recipe} nor ${score} exists")
  endif()
  if(loop_lines)
    set(loop true)
  else()
    set(loop false)
  endif()
  string(APPEND entries ",\n  {\"name\": \"${name}\", \"file\": \"${name}.ogg\", \"loop\": ${loop}}")
endforeach()
file(WRITE "${OUT}.tmp" "[\n${entries}\n]\n")
file(RENAME "${OUT}.tmp" "${OUT}")

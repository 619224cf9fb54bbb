# Writes the list of named sounds (gen/sounds/list.json): the music first, then every name of
# assets/sounds/registry.txt in its order, each with its file and whether it loops (a recipe
# with a `loop` line loops; the music always does).
#
# cmake -DREGISTRY=assets/sounds/registry.txt -DRECIPES=assets/sounds -DOUT=gen/sounds/list.json -P write_sound_list.cmake
foreach(var REGISTRY RECIPES OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "write_sound_list: -D${var}=... is required")
  endif()
endforeach()

file(STRINGS "${REGISTRY}" names)
set(entries "  {\"name\": \"Music\", \"file\": \"Music.ogg\", \"loop\": true}")
foreach(name IN LISTS names)
  set(recipe "${RECIPES}/${name}.sox")
  if(NOT EXISTS "${recipe}")
    message(FATAL_ERROR "write_sound_list: ${REGISTRY} names \"${name}\" but ${recipe} does not exist")
  endif()
  file(STRINGS "${recipe}" loop_lines REGEX "^[ \t]*loop[ \t]")
  if(loop_lines)
    set(loop true)
  else()
    set(loop false)
  endif()
  string(APPEND entries ",\n  {\"name\": \"${name}\", \"file\": \"${name}.ogg\", \"loop\": ${loop}}")
endforeach()
file(WRITE "${OUT}.tmp" "[\n${entries}\n]\n")
file(RENAME "${OUT}.tmp" "${OUT}")

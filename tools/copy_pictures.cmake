# Copies the emoji pictures named in assets/pictures.json from the vendored emoji set
# into the generated pictures folder under our own names (so sprite names stay ours).
#
# cmake -DLIST=assets/pictures.json -DPACKAGE=<third_party/twemoji/svg> -DOUT=<gen/pictures> -P copy_pictures.cmake
foreach(var LIST PACKAGE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "copy_pictures: -D${var}=... is required")
  endif()
endforeach()

file(READ "${LIST}" json)
string(JSON count ERROR_VARIABLE err LENGTH "${json}")
if(err)
  message(FATAL_ERROR "copy_pictures: ${LIST} is not a JSON object of name: code point: ${err}")
endif()
file(MAKE_DIRECTORY "${OUT}")
math(EXPR last "${count} - 1")
set(missing "")
foreach(i RANGE ${last})
  string(JSON name MEMBER "${json}" ${i})
  string(JSON code GET "${json}" "${name}")
  set(src "${PACKAGE}/${code}.svg")
  if(NOT EXISTS "${src}")
    list(APPEND missing "${name} (${code}.svg)")
    continue()
  endif()
  file(COPY_FILE "${src}" "${OUT}/${name}.svg" ONLY_IF_DIFFERENT)
  # ONLY_IF_DIFFERENT keeps an older date; a fresh one keeps the build from redoing this
  file(TOUCH_NOCREATE "${OUT}/${name}.svg")
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "copy_pictures: ${LIST}: no such emoji in ${PACKAGE}: ${missing}")
endif()

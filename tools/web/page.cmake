# The page: supermarket.js/.wasm and the page's own files from tools/web/page. The game's data
# is packed by tools/web/build.sh (tools/web/pack.mjs), for where an installed game keeps it,
# /usr/share/supermarket.
set(SUPERMARKET_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "where the page is written")
set(_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${_font})
  message(FATAL_ERROR "The page needs the font ${_font} (Debian package fonts-dejavu-core)")
endif()
if(NOT EXISTS ${SUPERMARKET_GENERATED_ASSETS}/sounds/list.json)
  message(FATAL_ERROR "No generated assets in ${SUPERMARKET_GENERATED_ASSETS}: build a native build's "
    "`assets` target first and pass its gen folder as SUPERMARKET_GENERATED_ASSETS (tools/web/build.sh does)")
endif()
set_target_properties(supermarket PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUPERMARKET_WEB_OUT})
target_link_options(supermarket PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sFETCH=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,addRunDependency,removeRunDependency
  -sINVOKE_RUN=1 -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  # The data comes in two packages that page.js writes into the file system (tools/web/pack.mjs).
  -sFORCE_FILESYSTEM=1)
file(GLOB _page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/page/*)
add_custom_command(TARGET supermarket POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${_page_files} ${SUPERMARKET_WEB_OUT}/
  VERBATIM)

# The web benchmarks' yardstick (bench/reference/minimal_page.cpp), built the same way, with
# no game data, in reference/ beside the page.
add_executable(minimal_page ${CMAKE_SOURCE_DIR}/bench/reference/minimal_page.cpp)
target_link_libraries(minimal_page PRIVATE PkgConfig::SDL2)
set_target_properties(minimal_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUPERMARKET_WEB_OUT}/reference)
target_link_options(minimal_page PRIVATE -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sEXIT_RUNTIME=0)
add_custom_command(TARGET minimal_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/reference/minimal_page.html
    ${SUPERMARKET_WEB_OUT}/reference/index.html
  VERBATIM)

# The web build (emscripten): tools/web/libraries.sh built the libraries into
# SUPERMARKET_WEB_LIBS; here they stand in for the targets the native build finds with
# pkg-config and find_package, so the engine's and game's targets read the same either way.
if(NOT SUPERMARKET_WEB_LIBS)
  message(FATAL_ERROR "The web build needs -DSUPERMARKET_WEB_LIBS=<folder of tools/web/libraries.sh>")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${SUPERMARKET_WEB_LIBS})
list(PREPEND CMAKE_PREFIX_PATH ${SUPERMARKET_WEB_LIBS})
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image reads PNG and JPEG with its built-in stb reader, but its package file still asks
# for the system libraries unless targets of their names exist.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(Vorbis CONFIG REQUIRED)

# The exceptions the engine throws and catches (CLI11, nlohmann-json, std::system_error).
add_compile_options(-fexceptions)
# Its libc++ (14) has coroutines only as std::experimental (engine/core/routine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2::SDL2-static)
target_include_directories(PkgConfig::SDL2 INTERFACE ${SUPERMARKET_WEB_LIBS}/include/SDL2
  ${SUPERMARKET_WEB_LIBS}/include)
# OpenAL is emscripten's own, over WebAudio. It has no extensions header: Debian's OpenAL Soft
# headers are used instead (the extensions are looked up at run time and, here, not found).
file(COPY /usr/include/AL DESTINATION ${CMAKE_BINARY_DIR}/openal-headers)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_include_directories(PkgConfig::OPENAL INTERFACE ${CMAKE_BINARY_DIR}/openal-headers)
target_link_libraries(PkgConfig::OPENAL INTERFACE Vorbis::vorbisfile Vorbis::vorbis -lopenal)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SUPERMARKET_WEB_LIBS}/include)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${SUPERMARKET_WEB_LIBS}/include)
add_library(Threads::Threads INTERFACE IMPORTED)  # no threads in the page: see engine/core/threads.h
add_library(CURL::libcurl INTERFACE IMPORTED)     # the browser fetches and reads addresses

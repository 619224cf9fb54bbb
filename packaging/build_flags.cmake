# Release builds (./play, the install, the Debian package) are hardened the way Debian builds
# its own packages: the flags come from dpkg-buildflags with every hardening feature on
# (_FORTIFY_SOURCE, the stack protector, full RELRO with BIND_NOW, PIE; below, stack clash
# protection and CET) and its -ffile-prefix-map, so no path of the build machine lands in the
# executable. Its -O2 and -g are dropped: the build type keeps its own optimisation, and
# nothing ships debug symbols.
# Debug and sanitizer builds stay as they are: the sanitizers bring their own checks.
option(SUPERMARKET_HARDEN "Harden Release builds with Debian's build flags (dpkg-buildflags)" ON)
if(SUPERMARKET_HARDEN AND NOT EMSCRIPTEN AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT SUPERMARKET_SANITIZE)
  find_program(SUPERMARKET_dpkg_buildflags_PROGRAM dpkg-buildflags)
  if(NOT SUPERMARKET_dpkg_buildflags_PROGRAM)
    message(FATAL_ERROR "dpkg-buildflags is missing (Debian package dpkg-dev; tools/deps.sh installs it), "
                        "or configure with -DSUPERMARKET_HARDEN=OFF")
  endif()
  set(_flags_env DEB_BUILD_MAINT_OPTIONS=hardening=+all "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # From the source folder, which -ffile-prefix-map names.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${_flags_env} ${SUPERMARKET_dpkg_buildflags_PROGRAM} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE _flags_rc)
    if(NOT _flags_rc EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed: ${_flags_rc}")
    endif()
    separate_arguments(_flags UNIX_COMMAND "${_flags}")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${_flags})
    else()
      add_compile_options(${_flags})
    endif()
    set(SUPERMARKET_DPKG_${kind} "${_flags}")
  endforeach()
  # Newer dpkg adds these two on amd64; bookworm's does not yet: stack clash protection and
  # Intel CET (hardening-check's "stack clash" and "control flow integrity").
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection=full)
    string(MAKE_C_IDENTIFIER "SUPERMARKET_HAS${flag}" _has)
    check_cxx_compiler_flag(${flag} ${_has})
    if(${_has} AND NOT " ${SUPERMARKET_DPKG_CXXFLAGS} " MATCHES " ${flag} ")
      add_compile_options(${flag})
      list(APPEND SUPERMARKET_DPKG_CXXFLAGS ${flag})
    endif()
  endforeach()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  message(STATUS "Hardened with dpkg-buildflags: ${SUPERMARKET_DPKG_CPPFLAGS} ${SUPERMARKET_DPKG_CXXFLAGS} ${SUPERMARKET_DPKG_LDFLAGS}")
endif()

# `cmake --install` and CPack: the executable in bin/, the assets (hand-made and generated) in
# share/supermarket/ where the executable looks for them (../share/supermarket beside itself),
# the desktop entry, the icon in the hicolor sizes, the AppStream metainfo and the licences.
include(GNUInstallDirs)

set(SUPERMARKET_APP_ID com.littlesteps.supermarket)
set(_install_data ${CMAKE_INSTALL_DATADIR}/supermarket)
set(_install_pkg ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS supermarket RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Only what the game reads at run time: the recipes and texts the build turns into sounds
# and voice lines stay behind.
install(FILES ${SUPERMARKET_SOURCE_ASSETS}/settings.json ${SUPERMARKET_SOURCE_ASSETS}/credits.md
  DESTINATION ${_install_data})
install(DIRECTORY ${SUPERMARKET_SOURCE_ASSETS}/scenes ${SUPERMARKET_SOURCE_ASSETS}/art
    ${SUPERMARKET_SOURCE_ASSETS}/ads ${SUPERMARKET_SOURCE_ASSETS}/animations
  DESTINATION ${_install_data}
  PATTERN "*.md" EXCLUDE)
install(DIRECTORY ${SUPERMARKET_GENERATED_ASSETS}/ DESTINATION ${_install_data})

# --- icon: drawn from assets/art/icon.svg by the same SVG rasteriser the game uses ---------
add_executable(make_icon ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp)
target_compile_options(make_icon PRIVATE ${SUPERMARKET_WARNINGS})
target_link_libraries(make_icon PRIVATE PkgConfig::SDL2)
if(SUPERMARKET_SANITIZE)
  # a build tool: the sanitizers' leak report at exit must not fail the build
  target_compile_options(make_icon PRIVATE -fno-sanitize=all)
  target_link_options(make_icon PRIVATE -fno-sanitize=all)
endif()
set(SUPERMARKET_ICON_SIZES 16 24 32 48 64 128 256 512)
set(_install_icons "")
foreach(size IN LISTS SUPERMARKET_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${SUPERMARKET_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND make_icon ${SUPERMARKET_SOURCE_ASSETS}/art/icon.svg ${png} ${size}
    DEPENDS make_icon ${SUPERMARKET_SOURCE_ASSETS}/art/icon.svg
    COMMENT "Icon ${size}x${size}"
    VERBATIM)
  list(APPEND _install_icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${_install_icons})
install(FILES ${SUPERMARKET_SOURCE_ASSETS}/art/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${SUPERMARKET_APP_ID}.svg)

install(FILES ${_install_pkg}/${SUPERMARKET_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_install_pkg}/${SUPERMARKET_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian wants the changelog and the manual page compressed, without a timestamp, so the
# package is repeatable.
find_program(SUPERMARKET_gzip_PROGRAM gzip REQUIRED)
set(_install_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${_install_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${SUPERMARKET_gzip_PROGRAM} -9n -c ${_install_pkg}/changelog > ${_install_changelog}
  DEPENDS ${_install_pkg}/changelog
  COMMENT "Changelog")
set(_install_manual ${CMAKE_BINARY_DIR}/packaging/supermarket.6.gz)
add_custom_command(OUTPUT ${_install_manual}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${SUPERMARKET_gzip_PROGRAM} -9n -c ${_install_pkg}/supermarket.6 > ${_install_manual}
  DEPENDS ${_install_pkg}/supermarket.6
  COMMENT "Manual page")
add_custom_target(package_docs ALL DEPENDS ${_install_changelog} ${_install_manual})
install(FILES ${_install_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_install_pkg}/copyright ${_install_changelog} ${CMAKE_SOURCE_DIR}/third_party/twemoji/LICENSE-CC-BY-4.0.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Debian package: `cpack -G DEB` in the build folder --------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME supermarket)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Little Steps Games")
set(CPACK_PACKAGE_CONTACT "Little Steps Games <games@littlesteps.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shopping game for small children")
# The first line (the synopsis) comes from the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A touch game for children aged about 2 to 6: a shopper walks a shop street,
visits four to six store sections with small games and pays at the cash
counter. Pictures, animations, sounds and voice lines carry everything.")
# Not "games": Debian keeps those in /usr/games, while this one installs like any program.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.littlesteps.com/supermarket/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The shared libraries' packages come from dpkg-shlibdeps; the font is opened by path, and
# libcurl when the network is first needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.68)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Two packs of one commit are byte for byte the same package: CPack stamps its archives with
# $SOURCE_DATE_EPOCH, which is the last commit's time unless the caller gives one.
execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
  OUTPUT_VARIABLE _install_source_date OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE _install_git_rc ERROR_QUIET)
if(_install_git_rc EQUAL 0 AND _install_source_date MATCHES "^[0-9]+$")
  file(WRITE ${CMAKE_BINARY_DIR}/packaging/source_date.cmake
    "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${_install_source_date})\nendif()\n")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/source_date.cmake)
endif()
include(CPack)

# --- the metainfo's screenshots: `cmake --build <build> --target screenshots` ----------------
# Taken by the game of itself into <build>/screenshots/ when a release is made (not part of
# every build); tests/install takes them the same way and checks them against the metainfo.
add_custom_target(screenshots
  COMMAND ${CMAKE_SOURCE_DIR}/tools/make_screenshots.sh $<TARGET_FILE:supermarket> ${CMAKE_BINARY_DIR}/screenshots
  DEPENDS supermarket
  COMMENT "Screenshots for the metainfo in ${CMAKE_BINARY_DIR}/screenshots"
  VERBATIM)
if(TARGET assets)
  add_dependencies(screenshots assets)
endif()

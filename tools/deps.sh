#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test; skips what is there.
# appstream checks the metainfo, desktop-file-utils the desktop entry, dpkg-dev lets CPack
# find the package's dependencies (dpkg-shlibdeps) and gives the hardening flags
# (dpkg-buildflags), file lets CPack's Debian generator tell the package's binaries; xauth serves
# xvfb-run; x11-utils (xprop) reads the window's class and icon; clang-format checks the code's
# layout in ./test. The sounds are made at build time: festival with its HTS voice speaks the
# voice lines, abcmidi and fluidsynth with the General MIDI SoundFont play the music's scores,
# sox shapes and encodes everything.
# Sourced by ./play and ./test.
SUPERMARKET_PACKAGES=(
  g++ cmake make pkg-config googletest libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libopenal-dev libvorbis-dev
  libbox2d-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev
  festival festvox-us-slt-hts abcmidi fluidsynth fluid-soundfont-gm sox libsox-fmt-all
  fonts-dejavu-core
  appstream desktop-file-utils dpkg-dev file
  xvfb xauth x11-utils
  clang-format
)

# The web build: Debian's emscripten and node (its JS tools and the page's server); the web
# tests drive Debian's chromium over its DevTools pipe with node alone (tests/web/chromium.mjs).
SUPERMARKET_WEB_PACKAGES=(emscripten nodejs fonts-dejavu-core)

supermarket_install_web_deps() { supermarket_install_deps "${SUPERMARKET_WEB_PACKAGES[@]}" "$@"; }
supermarket_install_web_test_deps() { supermarket_install_web_deps chromium; }

# Without arguments the native build's packages; with them, those packages.
supermarket_install_deps() {
  local missing=() wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${SUPERMARKET_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  local list=()
  for p in "${missing[@]}"; do [ -n "$p" ] && list+=("$p"); done
  [ ${#list[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${list[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "Missing packages and neither root nor sudo. Please run as root:"
      echo "  apt-get update && apt-get install -y ${list[*]}"
      return 1
    fi
  fi
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${list[@]}"
}

#!/usr/bin/env bash
# The node that emscripten runs: its JS tools find Debian's node modules (acorn, ...) in
# /usr/share/nodejs, and the flag emcmake's test runs pass for threads is one node 20 refuses.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
args=()
for a in "$@"; do [ "$a" = "--experimental-wasm-threads" ] || args+=("$a"); done
exec node "${args[@]}"

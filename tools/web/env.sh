# Sourced by the web build's scripts: Debian's emscripten with a node it can run.
# EM_NODE_JS overrides the node named in /usr/share/emscripten/.emscripten.
export EM_NODE_JS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/node.sh"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

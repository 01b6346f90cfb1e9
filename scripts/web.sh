#!/usr/bin/env bash
# Builds the browser version: installs Debian's emscripten and chromium (for the browser test) and
# the npm package acorn that emscripten's optimiser needs, builds an optimised release into
# build/web/, and says how to serve it. With --test it also builds the engine and game unit tests
# with emscripten, runs them under node, and runs the end-to-end test in headless chromium.
# Settings: TOBRELIN_WEB_REACHABILITY_URL=https://... (the page the game's network check asks; one on
# another site must answer with CORS headers; by default build/web/reachability.txt on the game's
# own server).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${JOBS:-4}"

PACKAGES=(emscripten nodejs chromium)
missing=()
for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
# Some machines' nodejs package brings npm along (and conflicts with Debian's npm package).
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    echo "web: installing ${missing[*]}"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
./scripts/setup.sh

tools="$root/build/web-tools"
if [ ! -d "$tools/node_modules/acorn" ]; then
    mkdir -p "$tools"
    (cd "$tools" && npm install --no-audit --no-fund --silent acorn@8)
fi
export NODE_PATH="$tools/node_modules"

settings=()
if [ -n "${TOBRELIN_WEB_REACHABILITY_URL:-}" ]; then
    settings+=("-DTOBRELIN_WEB_REACHABILITY_URL=$TOBRELIN_WEB_REACHABILITY_URL")
fi
emcmake cmake -S . -B build/web-release -DCMAKE_BUILD_TYPE=Release -DTOBRELIN_BUILD_TESTS=OFF \
    -DTOBRELIN_WEB_OUTPUT="$root/build/web" "${settings[@]}" >/dev/null
cmake --build build/web-release -j "$jobs"

if [ "${1:-}" = "--test" ]; then
    # The unit tests at -O1: quick to build, and what they check does not hang on the optimiser.
    emcmake cmake -S . -B build/web-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 >/dev/null
    cmake --build build/web-tests -j "$jobs" --target engine_tests game_tests
    ctest --test-dir build/web-tests -j "$jobs" --output-on-failure
    node --experimental-websocket tests/web/browser_e2e.mjs build/web build/web-shots
fi

cat <<MSG

The browser build is in build/web/ ($(du -sh build/web | cut -f1)).
Serve it with any static server, for example:
    python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web
and open http://127.0.0.1:8000/ on this machine. A phone needs https (motion sensors and the
offline app need a secure page): put build/web/ behind an https server, open it on the phone,
and add it to the home screen.
MSG

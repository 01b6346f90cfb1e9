#!/usr/bin/env bash
# Sets up, builds and starts Tobrelin in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/release/tobrelin "$@"

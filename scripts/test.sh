#!/usr/bin/env bash
# Sets up, builds and runs every test: the warnings-as-errors build, then the address and
# undefined-behaviour sanitizer build. Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

cmake --preset ci-sanitize
cmake --build --preset ci-sanitize -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --preset ci-sanitize -j "$jobs"

#!/usr/bin/env bash
# Sets up, builds and runs every test: the GCC warnings-as-errors build, then the clang + libc++
# build under the address, leak and undefined-behaviour sanitizers (also warnings as errors), so
# the code stays portable to the phone and browser toolchains. Needs no display.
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
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset ci-sanitize -j "$jobs"

JOBS="$jobs" ./scripts/web.sh --test

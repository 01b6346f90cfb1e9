#!/usr/bin/env bash
# Takes the offline notice headless (an --offline first start, after the ad consent) in one or
# more interface languages, for looking at it:
#   tools/screenshots/offline.sh OUTDIR [Language ...]      (default: English Arabic Korean)
# Needs a build in build/default (or TOBRELIN=path/to/tobrelin).
set -euo pipefail
out="${1:?usage: offline.sh OUTDIR [Language ...]}"
shift || true
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(English Arabic Korean)
exe="${TOBRELIN:-$(dirname "$0")/../../build/default/tobrelin}"
mkdir -p "$out"
for lang in "${languages[@]}"; do
    data="$(mktemp -d)"
    {
        echo "wait 1"; echo "tap #btnAgree"; echo "wait 4"
        echo "expect #networkPopup visible"
        echo "screenshot $out/${lang}_offline.png"
        echo "tap #btnCloseNetwork"; echo "frames 1"
        echo "screenshot $out/${lang}_offline_checking.png"
        echo "quit"
    } > "$data/script.txt"
    "$exe" --headless --offline --data-dir "$data" --device-language "$lang" --script "$data/script.txt" \
        --log "$data/log.txt"
    rm -rf "$data"
done
echo "offline notice in $out"

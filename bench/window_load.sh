#!/usr/bin/env bash
# What the real window costs: CPU share of one core and peak resident memory, measured on the game
# in an Xvfb display at 540 x 960 with SDL's software renderer (override with SDL_RENDER_DRIVER).
#   bench/window_load.sh [path/to/tobrelin]        (default: build/default/tobrelin)
# Each phase starts the game on a script that brings it to the phase and then leaves the window to
# its own frame loop, which is what a player gets; the CPU share is measured over the phase's
# seconds after a second to settle, the peak memory (VmHWM) covers the whole process up to then.
#   home idle   first start (consent, language, how-to) and the home screen left alone for 10 s
#   turn        first start, home, a 300 s turn with a word shown, the clock ticking, for 10 s
#   results     a 30 s turn played to its end, the results screen for 5 s
# It also counts the file handles open on each font file in the turn. Needs Xvfb.
set -euo pipefail
exe="${1:-$(dirname "$0")/../build/default/tobrelin}"
exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"
command -v Xvfb >/dev/null || { echo "window_load: Xvfb is not installed" >&2; exit 2; }

work="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"; }
trap cleanup EXIT
sleep 1

export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
ticks="$(getconf CLK_TCK)"

first_start() {
    # Without a network the offline notice comes up over the picker; "Play Offline" closes it.
    echo "wait 1"; echo "tap #btnAgree"; echo "wait 4"; echo "tap #btnPlayOffline"; echo "wait 0.5"
    echo "tap #btnChange"; echo "wait 0.5"; echo "tap #btnCloseHowTo"; echo "wait 1"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# phase NAME SECONDS: runs $work/NAME.txt in a fresh data folder, then measures the window.
phase() {
    local name="$1" seconds="$2" data="$work/data_$1"
    mkdir -p "$data"
    "$exe" --data-dir "$data" --device-language English --seed 4 --script "$work/$name.txt" \
        --log "$data/log.txt" >"$data/out.txt" 2>&1 &
    local pid=$!
    # The script's own frames run unpaced; wait until the window is on its own loop (the CPU use of
    # a settled second stays low) or for at most 60 s.
    local waited=0 before after
    while :; do
        before="$(cpu_ticks "$pid")"; sleep 1; after="$(cpu_ticks "$pid")"
        waited=$((waited + 1))
        if [ $((after - before)) -lt $((ticks / 2)) ] || [ "$waited" -ge 60 ]; then break; fi
    done
    sleep 1
    local start_ticks start_ns end_ticks end_ns
    start_ticks="$(cpu_ticks "$pid")"; start_ns="$(date +%s%N)"
    sleep "$seconds"
    end_ticks="$(cpu_ticks "$pid")"; end_ns="$(date +%s%N)"
    local hwm fonts=""
    hwm="$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")"
    if [ "$name" = turn ]; then
        fonts="$(ls -l "/proc/$pid/fd" 2>/dev/null | grep -o '[^/]*\.tt[fc]$' | sort | uniq -c |
                 awk '{printf "%s%s x%d", (NR > 1 ? ", " : ""), $2, $1}' || true)"
        fonts="${fonts:-none}"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v name="$name" -v t="$((end_ticks - start_ticks))" -v hz="$ticks" -v ns="$((end_ns - start_ns))" \
        -v kb="$hwm" -v s="$seconds" \
        'BEGIN { printf "%-10s %5.1f %% of one core over %d s   peak RSS %6.1f MB\n", name, 100 * t / hz / (ns / 1e9), s, kb / 1024 }'
    if [ -n "$fonts" ]; then echo "           font file handles: $fonts"; fi
}

first_start > "$work/home.txt"
{ first_start; echo "tap #listCard_1"; echo "wait 0.6"; echo "tap #btnPlus"; echo "tap #btnPlus"
  echo "tap #btnPlus"; echo "tap #btnPlus"; echo "tap #btnPlay"; echo "wait 7"; } > "$work/turn.txt"
{ first_start; echo "tap #listCard_1"; echo "wait 0.6"; echo "tap #btnMinus"; echo "tap #btnPlay"; echo "wait 7"
  echo "tilt 1"; echo "wait 0.3"; echo "tilt 0"; echo "wait 0.5"; echo "tilt -1"; echo "wait 0.3"; echo "tilt 0"
  echo "wait 32"; } > "$work/results.txt"

echo "renderer: $SDL_RENDER_DRIVER, window 540 x 960 in Xvfb"
phase home 10
phase turn 10
phase results 5

#!/usr/bin/env bash
# Start-up time to the first painted board and peak memory of the game, side by side with
# a minimal Qt Widgets window of the same size, under a private X server.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
work=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/../tests/support/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || exit 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb
# A private runtime folder of mode 0700, as the toolkit wants one; removed with $work.
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# Both windows are centred on the 1280 x 1024 screen at (215, 226); the ball of
# puzzle 1 sits at (351, 115) in the window.
x=$((215 + 351)) y=$((226 + 115))
probe() { "$build/bench/startup_probe" "$x" "$y" "$1"; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# Alternating runs, so that a busy moment of the machine weighs on both alike.
: >"$work/minimal"
: >"$work/game"
for _ in $(seq "$runs"); do
  probe "$build/bench/minimal_window" >>"$work/minimal"
  probe "$build/murmelwippe" >>"$work/game"
done
mt=$(cut -d' ' -f1 "$work/minimal" | median); mm=$(cut -d' ' -f2 "$work/minimal" | median)
gt=$(cut -d' ' -f1 "$work/game" | median); gm=$(cut -d' ' -f2 "$work/game" | median)
printf '%-16s %12s %14s\n' "" "first paint" "peak memory"
printf '%-16s %9.1f ms %10d KiB\n' "minimal window" "$mt" "$mm" "murmelwippe" "$gt" "$gm"
awk -v gt="$gt" -v mt="$mt" -v gm="$gm" -v mm="$mm" \
  'BEGIN { printf "%-16s %12.3f %14.3f\n", "ratio", gt / mt, gm / mm }'
echo "(medians of $runs runs each)"

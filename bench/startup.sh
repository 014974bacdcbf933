#!/usr/bin/env bash
# Start-up time to the first painted board and peak memory of the game, side by side with
# a one-label Qt Widgets window of the same size built with the same flags, under a private
# X server. Each round starts both, in alternating order, and yields one ratio of each
# figure; the output gives the ratios' median with a 95 % interval and the quartiles.
# Where the machine has four cores or more, the X server, the probe and the program each
# run on a core of their own.
# Usage: bench/startup.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-31}
work=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/../tests/support/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || exit 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb
# A private runtime folder of mode 0700, as the toolkit wants one; removed with $work.
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# The last cores, where the machine's own work is least likely to run.
pinned="not pinned"
probe_on=() program_on=()
cores=$(nproc)
if [ "$cores" -ge 4 ] && command -v taskset >/dev/null; then
  taskset -cp $((cores - 3)) "$xvfb" >/dev/null
  probe_on=(taskset -c $((cores - 2)))
  program_on=($((cores - 1)))
  pinned="X server, probe and program pinned to cores $((cores - 3)), $((cores - 2)), $((cores - 1))"
fi

# Both windows are centred on the 1280 x 1024 screen at (215, 226); the ball of
# puzzle 1 sits at (351, 115) in the window.
x=$((215 + 351)) y=$((226 + 115))
probe() { "${probe_on[@]}" "$build/bench/startup_probe" "$x" "$y" "$1" "${program_on[@]}"; }

# One warm-up start of each, so that the first round finds the files in the page cache.
probe "$build/bench/minimal_window" >/dev/null
probe "$build/murmelwippe" >/dev/null
: >"$work/rounds"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) = 1 ]; then
    m=$(probe "$build/bench/minimal_window")
    g=$(probe "$build/murmelwippe")
  else
    g=$(probe "$build/murmelwippe")
    m=$(probe "$build/bench/minimal_window")
  fi
  echo "$m $g" >>"$work/rounds"
done

# Per round: minimal ms, minimal KiB, game ms, game KiB. The median's 95 % interval runs
# between the order statistics n/2 -+ 0.98 sqrt(n) (distribution-free).
awk -v pinned="$pinned" '
  function sorted(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
  }
  function at(a, n, q,   k) { k = int(q * (n - 1) + 1.5); return a[k < 1 ? 1 : (k > n ? n : k)] }
  function median(a, n) { return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
  function interval(a, n,   d, lo, hi) {
    d = 0.98 * sqrt(n); lo = int(n / 2 - d); hi = int(n / 2 + d + 1.5)
    if (lo < 1) lo = 1; if (hi > n) hi = n
    return sprintf("%.3f-%.3f", a[lo], a[hi])
  }
  { n++; mt[n] = $1; mm[n] = $2; gt[n] = $3; gm[n] = $4; rt[n] = $3 / $1; rm[n] = $4 / $2 }
  END {
    sorted(mt, n); sorted(mm, n); sorted(gt, n); sorted(gm, n); sorted(rt, n); sorted(rm, n)
    printf "%-16s %14s %16s\n", "", "first paint", "peak memory"
    printf "%-16s %11.2f ms %12d KiB\n", "one-label window", median(mt, n), median(mm, n)
    printf "%-16s %11.2f ms %12d KiB\n", "murmelwippe", median(gt, n), median(gm, n)
    printf "%-16s %14.3f %16.3f\n", "ratio (median)", median(rt, n), median(rm, n)
    printf "%-16s %14s %16s\n", "ratio 95 %", interval(rt, n), interval(rm, n)
    printf "%-16s %14s %16s\n", "ratio quartiles", sprintf("%.3f-%.3f", at(rt, n, .25), at(rt, n, .75)),
      sprintf("%.3f-%.3f", at(rm, n, .25), at(rm, n, .75))
    printf "(%d paired rounds in alternating order; %s)\n", n, pinned
  }' "$work/rounds"

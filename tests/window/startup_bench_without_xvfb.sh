#!/usr/bin/env bash
# When Xvfb cannot start, the start-up benchmark stops at once with a line that says so,
# instead of measuring programs that find no display.
# Usage: startup_bench_without_xvfb.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/bin"
printf '#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n' >"$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"
PATH="$work/bin:$PATH" bash "$source_dir/bench/startup.sh" "$build" 1 >"$work/out" 2>"$work/err"
status=$?
[ "$status" != 0 ] || fail "ended with status 0: $(cat "$work/out")"
[ "$(cat "$work/err")" = "Xvfb did not start: Fatal server error: no screens found" ] ||
  fail "said: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "printed figures: $(cat "$work/out")"
echo "ok: the benchmark stops when Xvfb does not start"

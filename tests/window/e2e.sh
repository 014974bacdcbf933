#!/usr/bin/env bash
# Plays the real executable under a private X server with real key and mouse events.
# Every check polls until its deadline, so a slow machine only makes the run longer.
# Usage: e2e.sh PATH/TO/murmelwippe
set -euo pipefail
game=$1
work=$(mktemp -d)
display=""
# The game runs on X11 whatever platform the caller's environment names.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# A private runtime folder, removed with $work; the toolkit wants one of mode 0700.
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || fail "no X server"
export DISPLAY=$display

"$game" >"$work/game.log" 2>&1 &
pid=$!

# The visible windows titled Murmelwippe: the main window, and the box while one is open.
windows() { xdotool search --onlyvisible --name '^Murmelwippe$' 2>/dev/null || true; }
wait_for_windows() { # COUNT TIMEOUT_S
  local deadline=$((SECONDS + $2))
  while [ "$(windows | wc -l)" -ne "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "expected $1 window(s), have $(windows | wc -l)"
    sleep 0.02
  done
}
# The colour "r,g,b" of the pixel at X,Y of window WID.
pixel() {
  xwd -id "$1" -silent >"$work/shot.xwd"
  convert "xwd:$work/shot.xwd" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:
}
expect_pixel() { # WID X Y COLOUR WHAT: waits up to 30 s for the pixel to show COLOUR
  local got deadline=$((SECONDS + 30))
  while got=$(pixel "$1" "$2" "$3"); [ "$got" != "$4" ]; do
    [ $SECONDS -lt $deadline ] || fail "$5: pixel ($2, $3) is $got, expected $4"
    sleep 0.05
  done
  echo "ok: $5"
}
# Centre of cell (X, Y) in window coordinates, for a board of SIZE x SIZE cells
# with the given cell size and board offsets inside the 657 x 571 board area.
centre() { echo $((193 + $4 + ($1 - 1) * $3 + $3 / 2)) $(($5 + ($2 - 1) * $3 + $3 / 2)); }

red="255,0,0"
white="255,255,255"

wait_for_windows 1 60
main=$(windows)
[ "$(xdotool getwindowname "$main")" = "Murmelwippe" ] || fail "title"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" = 850 ] && [ "$HEIGHT" = 571 ] || fail "size ${WIDTH}x${HEIGHT}"
echo "ok: window 850 x 571 titled Murmelwippe"
xdotool windowfocus --sync "$main"

# Puzzle 1: 5 x 5 cells of 85 pixels at (116, 73).
expect_pixel "$main" $(centre 1 1 85 116 73) "$red" "the ball starts in (1, 1)"
xdotool key Right
expect_pixel "$main" $(centre 1 1 85 116 73) "$white" "Right moves the ball away from (1, 1)"
expect_pixel "$main" $(centre 3 1 85 116 73) "$red" "Right rolls the ball to (3, 1)"

# The rest of the stored solution brings up the solved box. Keys pressed during a roll
# wait in the queue and are handled in order.
for key in Down Right Up Left Down Right; do
  xdotool key "$key"
done
wait_for_windows 2 60
box=$(windows | grep -vx "$main")
echo "ok: the solved box is open"
expect_pixel "$main" $(centre 5 5 85 116 73) "$red" "the ball rests on its target"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_windows 1 60
echo "ok: Return closes the box"

# Enter starts puzzle 2: 6 x 6 cells of 73 pixels at (109, 66), the ball in (3, 3).
xdotool windowfocus --sync "$main"
xdotool key Return
expect_pixel "$main" $(centre 3 3 73 109 66) "$red" "Enter shows puzzle 2"

# Back to puzzle 1 through the number field, then a real click on "Demonstration".
xdotool mousemove --window "$main" 146 71 click --repeat 3 1
xdotool type "1"
xdotool key Return
expect_pixel "$main" $(centre 1 1 85 116 73) "$red" "puzzle 1 again"
# Taken before the click, so the measured time can only be longer than the replay's.
started=$(date +%s%N)
xdotool mousemove --window "$main" 92 420 click 1
wait_for_windows 2 120
elapsed=$((($(date +%s%N) - started) / 1000000))
echo "the demonstration ended after $elapsed ms"
# Seven ticks, the last 2100 ms after the click; a busy machine can only make it later.
[ "$elapsed" -ge 2090 ] || fail "the demonstration ran faster than one move every 300 ms"
expect_pixel "$main" $(centre 5 5 85 116 73) "$red" "the demonstration leaves the ball on its target"
xdotool windowfocus --sync "$(windows | grep -vx "$main")"
xdotool key Return
wait_for_windows 1 60

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "end-to-end: all checks passed"

#!/usr/bin/env bash
# The real window under a private X server is the README's picture, pixel for pixel, and
# its board area is the board drawing's picture of puzzle 1; both hold whatever scale
# factor the environment asks for, since the window's pixels are its design.
# With --write it writes the window's picture to WINDOW_PNG instead (docs/murmelwippe.png).
# Every wait polls until a generous deadline, so a slow machine only makes the run longer.
# Usage: window_picture.sh PATH/TO/murmelwippe WINDOW_PNG BOARD_PNG [--write]
set -uo pipefail
game=$1 window_png=$2 board_png=$3 write=${4:-}
work=$(mktemp -d)
xvfb="" pid=""
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || fail "no X server"
export DISPLAY=$display
# The pointer rests in the screen's corner, so that it hovers over no control.
xdotool mousemove 0 0

. "$(dirname "$0")/../support/game_window.sh"
# The window's picture as PNG at $work/shot.png.
shoot() {
  xwd -id "$main" -silent >"$work/shot.xwd" && convert "xwd:$work/shot.xwd" "$work/shot.png"
}
# How many pixels of picture A differ from picture B; both must have the same size.
differing() { compare -metric AE "$1" "$2" null: 2>&1; }

if [ "$write" = --write ]; then
  start_game
  # Written once two pictures in a row agree, so that nothing is still being drawn.
  shoot && cp "$work/shot.png" "$work/before.png"
  deadline=$((SECONDS + 120))
  while sleep 0.5 && shoot && [ "$(differing "$work/shot.png" "$work/before.png")" != 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "the window's picture does not settle"
    cp "$work/shot.png" "$work/before.png"
  done
  convert "$work/shot.png" -strip "$window_png"
  stop_game
  echo "wrote $window_png"
  exit 0
fi

for scaling in "" QT_SCALE_FACTOR=2 QT_SCALE_FACTOR=1.5 QT_SCREEN_SCALE_FACTORS=2 \
  "QT_SCREEN_SCALE_FACTORS=1.5" "QT_ENABLE_HIGHDPI_SCALING=1 QT_SCALE_FACTOR=2"; do
  what=${scaling:-no scale factor}
  # shellcheck disable=SC2086 # the words of $scaling are separate variables
  start_game $scaling
  eval "$(xdotool getwindowgeometry --shell "$main")"
  [ "$WIDTH" = 850 ] && [ "$HEIGHT" = 571 ] || fail "$what: the window is ${WIDTH} x ${HEIGHT}"
  # The window is drawn once it shows; a busy machine may show it before it is painted.
  deadline=$((SECONDS + 120))
  until shoot && [ "$(differing "$work/shot.png" "$window_png")" = 0 ]; do
    [ $SECONDS -lt $deadline ] ||
      fail "$what: $(differing "$work/shot.png" "$window_png") pixels differ from $window_png"
    sleep 0.1
  done
  convert "$work/shot.png" -crop 657x571+193+0 +repage "$work/board.png"
  n=$(differing "$work/board.png" "$board_png")
  [ "$n" = 0 ] || fail "$what: the board area differs from $board_png in $n pixels"
  stop_game
  echo "ok: $what: 850 x 571, the README's picture, the board drawn 1:1"
done
echo "window picture: all checks passed"

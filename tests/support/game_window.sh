# Sourced by the end-to-end scripts that start the real game under their private X server.
# Needs $game, $work, a fail function and DISPLAY; sets pid and main.
#
# start_game [ENV...] starts the game with ENV..., waits for its window and makes it the
# active one. The deadline is only a safety stop.
start_game() {
  env "$@" "$game" >"$work/game.log" 2>&1 &
  pid=$!
  local deadline=$((SECONDS + 120))
  until main=$(xdotool search --onlyvisible --name '^Murmelwippe$' 2>/dev/null); do
    kill -0 "$pid" 2>/dev/null || fail "$*: the game ended: $(cat "$work/game.log")"
    [ $SECONDS -lt $deadline ] || fail "$*: no window"
    sleep 0.05
  done
  xdotool windowfocus --sync "$main"
}

# stop_game ends the game started last.
stop_game() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

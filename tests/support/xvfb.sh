# Sourced by the scripts that need a private X server (end-to-end tests, start-up benchmark,
# package trial).
#
# start_xvfb FOLDER SCREEN starts Xvfb with the screen SCREEN ("1280x1024x24") on a display
# number nobody uses: Xvfb picks it itself and writes it once it listens, so the game can
# never reach another X server. Sets xvfb (the process id) and display (":N"); FOLDER gets
# the files display and xvfb.log. Returns 1 with a line on standard error when Xvfb ends
# first; the deadline is only a safety stop.
start_xvfb() {
  local folder=$1 screen=$2 fd
  exec {fd}>"$folder/display"
  # -noreset: a server that resets when its last client leaves may refuse the next one
  # that connects meanwhile.
  Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp -noreset >"$folder/xvfb.log" 2>&1 &
  xvfb=$!
  exec {fd}>&-
  local deadline=$((SECONDS + 120))
  until [ -s "$folder/display" ]; do
    if ! kill -0 "$xvfb" 2>/dev/null; then
      echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
      xvfb=""
      return 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "Xvfb did not listen within 120 s: $(cat "$folder/xvfb.log")" >&2
      return 1
    fi
    sleep 0.05
  done
  display=":$(cat "$folder/display")"
}

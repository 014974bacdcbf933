#!/usr/bin/env bash
# Pastes into both text fields of the real executable under a private X server, each way a
# player pastes on X11 (Ctrl+V, Shift+Insert, middle click), once while nobody owns the
# CLIPBOARD and PRIMARY selections and once while xclip owns them with 100 kB of text.
# After each paste the field's whole text is copied back out of the game: with no owner it
# is unchanged, with an owner it holds the pasted text, and the game is still running.
# Every wait polls until a generous deadline, so a slow machine only makes the run longer.
# Usage: paste.sh PATH/TO/murmelwippe
set -uo pipefail
game=$1
work=$(mktemp -d)
xvfb="" pid="" owners=()
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
stop_owners() {
  local o
  for o in "${owners[@]}"; do kill "$o" 2>/dev/null; done
  owners=()
}
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null
  stop_owners
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v xclip >/dev/null || fail "xclip is not installed"

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || fail "no X server"
export DISPLAY=$display

# 100 kB on one line, with blanks to wrap at; every part of it is different.
awk 'BEGIN { for (i = 1; i <= 12000; i++) printf "Zeile %d ", i }' | head -c 102400 >"$work/payload"
payload=$(cat "$work/payload")

. "$(dirname "$0")/../support/game_window.sh"

# Has xclip own SELECTION (clipboard or primary) with the payload until it is stopped.
own() {
  xclip -quiet -selection "$1" -in "$work/payload" >/dev/null 2>&1 &
  owners+=($!)
  local deadline=$((SECONDS + 120))
  until [ "$(xclip -out -selection "$1" 2>/dev/null | head -c 20)" = "${payload:0:20}" ]; do
    [ $SECONDS -lt $deadline ] || fail "xclip does not own the $1 selection"
    sleep 0.05
  done
}
no_owner() { ! xclip -out -selection "$1" >/dev/null 2>&1; }

# Selects the whole text of the field at X,Y, copies it and sets got to what the game hands
# out as CLIPBOARD. The copy is queued behind the paste, so the game answers only once the paste
# has been handled; until then the selection has no owner or still the payload. WHAT names
# the case in a failure.
copied_back() { # X Y WHAT
  xdotool mousemove --window "$main" "$1" "$2" click 1 key ctrl+a ctrl+c
  local deadline=$((SECONDS + 120))
  while ! got=$(xclip -out -selection clipboard 2>/dev/null) || [ "$got" = "$payload" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      fail "$3: the game ended with status $?"
    fi
    [ $SECONDS -lt $deadline ] || fail "$3: the game hands out no copy"
    sleep 0.05
  done
}

# The fields: the help text p4M1 and the number field Edit1, where a player clicks into them.
fields=("help text:90:250" "number field:146:71")
ways=("Ctrl+V:key ctrl+v" "Shift+Insert:key shift+Insert" "a middle click:click 2")

# The help text as it stands, copied out of an untouched game.
start_game
copied_back 90 250 "copying the help text"
help=$got
stop_game
[ "${help:0:24}" = "Rollen Sie die farbigen " ] || fail "the help text reads: ${help:0:80}"

for owner in none xclip; do
  for field in "${fields[@]}"; do
    IFS=: read -r name x y <<<"$field"
    for way in "${ways[@]}"; do
      IFS=: read -r how action <<<"$way"
      what="$how into the $name, owner: $owner"
      if [ "$owner" = none ]; then
        no_owner clipboard && no_owner primary || fail "$what: a selection has an owner"
      fi
      start_game
      [ "$owner" = none ] || { own clipboard && own primary; }
      # A click puts the caret into the field; a middle click is a paste of its own.
      if [ "$action" = "click 2" ]; then
        xdotool mousemove --window "$main" "$x" "$y" click 2
      else
        xdotool mousemove --window "$main" "$x" "$y" click 1 $action
      fi
      copied_back "$x" "$y" "$what"
      stop_owners
      if [ "$owner" = none ]; then
        before=$help
        [ "$name" = "help text" ] || before=1
        [ "$got" = "$before" ] || fail "$what: the field reads ${got:0:80}"
      elif [ "$name" = "help text" ]; then
        [ ${#got} = $((${#help} + ${#payload})) ] && [[ "$got" == *"$payload"* ]] ||
          fail "$what: the pasted text did not land (${#got} characters)"
      else
        # The field holds at most 32767 characters; the first part of the text must be there.
        [[ "$got" == *"${payload:0:10000}"* ]] ||
          fail "$what: the pasted text did not land: ${got:0:80}"
      fi
      stop_game
      echo "ok: $what"
    done
  done
done
echo "paste: all checks passed"

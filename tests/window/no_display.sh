#!/usr/bin/env bash
# Started without a reachable display or with a platform plugin that is not installed, the
# game prints one German line that says which, and ends with status 1, without the toolkit's
# English hint and without a core dump.
# Usage: no_display.sh PATH/TO/murmelwippe
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
fail() { echo "FAIL: $*" >&2; exit 1; }

check() { # WHAT EXPECTED_TEXT ENV...
  local what=$1 expected=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$@" \
    "$game" >"$work/out" 2>"$work/err" </dev/null
  local status=$?
  [ "$status" = 1 ] || fail "$what: status $status, expected 1; said: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$what: wrote to standard output"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$what: expected one line, got: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "$expected" ] || fail "$what: said $(cat "$work/err")"
  echo "ok: $what"
}

check "no DISPLAY" "Murmelwippe: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt)."
# A display number far beyond any X server on this machine.
check "an unreachable DISPLAY" 'Murmelwippe: Die grafische Anzeige ":4711" ist nicht erreichbar.' \
  DISPLAY=:4711
# The display's state does not matter once the named platform is missing.
check "a platform that is not installed" \
  'Murmelwippe: Die Plattform "bogus" der grafischen Oberfläche ist nicht vorhanden.' \
  DISPLAY=:4711 QT_QPA_PLATFORM=bogus
# One of two installed is enough; the display is what fails then.
check "a missing platform before an installed one" \
  'Murmelwippe: Die grafische Anzeige ":4711" ist nicht erreichbar.' \
  DISPLAY=:4711 QT_QPA_PLATFORM="bogus;xcb"

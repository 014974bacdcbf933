#!/usr/bin/env bash
# Hostile files for the puzzle tool: each run ends with its status and a German line, and
# everything the tool prints is valid UTF-8.
# Usage: hostile_files.sh PATH/TO/puzzletool CASE
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The block of puzzle 1 without its solution line, after the count line.
puzzle1() { printf '1\n[1\n5,5\n1,1:5,5\n3\n0\n1\n0\n3\n0\n14\n3\n0\n4\n'; }

# STATUS PATTERN ARGS...: the run ends with STATUS, its output matches PATTERN (grep -E).
expect() {
  local status=$1 pattern=$2
  shift 2
  "$tool" "$@" >"$work/out" 2>&1
  local got=$?
  [ "$got" = "$status" ] || fail "$*: status $got, expected $status:
$(head -c 2000 "$work/out")"
  grep -Eq -- "$pattern" "$work/out" || fail "$*: no line matches '$pattern':
$(head -c 2000 "$work/out")"
  iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null 2>&1 || fail "$*: output is not UTF-8"
}

case $2 in
directory)
  expect 2 "^Fehler: Datei $work ist ein Verzeichnis$" check "$work"
  ;;
nul_in_a_number)
  printf '1\n[1\n5\0007,5\n' >"$work/f"
  expect 2 "^Fehler: '5\\\\x007' ist kein gültiger Integerwert$" solve "$work/f" 1
  ;;
byte_of_another_encoding)
  puzzle1 | sed '5s/^3$/3\xe4/' >"$work/f"
  printf 'rdruldr\n[#\n' >>"$work/f"
  expect 1 "VERSTOSS: Laden scheitert: Aufgabe 1: ungültiges Wandzeichen '\\\\xE4'" \
    check "$work/f" 1
  ;;
huge_solution_line)
  # Five million letters on a board of 25 placements: one breach, not one per letter.
  { puzzle1; head -c 5000000 /dev/zero | tr '\0' r; printf '\n[#\n'; } >"$work/f"
  expect 1 "VERSTOSS: gespeicherte Lösung hat mehr Züge, als eine kürzeste Lösung auf diesem Spielfeld haben kann \(24\)" \
    check "$work/f" 1
  [ "$(grep -c VERSTOSS "$work/out")" = 1 ] || fail "more than one breach: $(head -c 2000 "$work/out")"
  ;;
many_empty_lines)
  # Only the lines that matter are kept; the others are counted.
  head -c 1000000 /dev/zero | tr '\0' '\n' >"$work/f"
  expect 1 "^Sammlung: 1000000 Zeilen$" check "$work/f"
  expect 2 "^Fehler: Aufgabe 3 steht nicht in der Datei$" check "$work/f" 3
  ;;
endless_input)
  expect 2 "^Fehler: Datei /dev/zero ist größer als 256 MiB; so groß ist keine Puzzledatei$" \
    check /dev/zero
  ;;
output_to_a_full_disk)
  # Every command finds out that its output was not written, and says so.
  { puzzle1; printf 'rdruldr\n[#\n'; } >"$work/f"
  for command in "generate --all" "check $work/f" "check $work/f 1" "solve $work/f 1"; do
    # shellcheck disable=SC2086 # the command's words
    "$tool" $command >/dev/full 2>"$work/out"
    got=$?
    [ "$got" = 2 ] || fail "$command >/dev/full: status $got, expected 2"
    grep -q "^Fehler: die Ausgabe lässt sich nicht vollständig schreiben$" "$work/out" ||
      fail "$command >/dev/full: $(head -c 2000 "$work/out")"
  done
  ;;
*)
  fail "unknown case $2"
  ;;
esac

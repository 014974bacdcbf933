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
  expect 1 "VERSTOSS: gespeicherte Lösung hat mehr Züge, als das Spielfeld Stellungen hat \(25\)" \
    check "$work/f" 1
  [ "$(grep -c VERSTOSS "$work/out")" = 1 ] || fail "more than one breach: $(head -c 2000 "$work/out")"
  ;;
*)
  fail "unknown case $2"
  ;;
esac

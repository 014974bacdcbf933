#!/usr/bin/env bash
# Started and closed under a private X server, the game prints nothing, writes nothing and
# leaves no process behind, also without a session bus, without XDG_RUNTIME_DIR or with one
# that names no proper folder (of mode 0755, or none at all); a session bus
# that exists, named in the environment or in the runtime folder, it uses.
# Every wait polls until a generous deadline, so a slow machine only makes the run longer.
# Usage: leaves_nothing.sh PATH/TO/murmelwippe
set -uo pipefail
game=$1
work=$(mktemp -d)
xvfb="" bus=""
# Every process the game starts inherits this, so none can hide among the machine's others.
mark="MW_LEAVES_NOTHING=$work"
marked() {
  local p
  for p in /proc/[0-9]*; do
    grep -qzx -- "$mark" "$p/environ" 2>/dev/null && echo "${p#/proc/} $(tr '\0' ' ' <"$p/cmdline")"
  done
}
cleanup() {
  marked | while read -r pid _; do kill "$pid" 2>/dev/null; done
  [ -n "$bus" ] && kill "$bus" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Without dbus-launch the toolkit could not start a bus, and the first case would prove nothing.
command -v dbus-launch >/dev/null || fail "dbus-launch (dbus-x11) is not installed"

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || fail "no X server"

# A private session bus at PATH; its address in $address.
start_bus() {
  rm -f "$work/bus.address"
  dbus-daemon --session --nofork --address="unix:path=$1" --print-address=4 \
    4>"$work/bus.address" 2>>"$work/bus.log" &
  bus=$!
  local deadline=$((SECONDS + 120))
  until [ -s "$work/bus.address" ]; do
    [ $SECONDS -lt $deadline ] || fail "dbus-daemon did not start"
    sleep 0.05
  done
  address=$(head -n1 "$work/bus.address")
}
stop_bus() { kill "$bus"; wait "$bus" 2>/dev/null; bus=""; }

# Whether process PID has a connection on the bus at $address.
on_bus() {
  local name
  for name in $(dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.ListNames | grep -o '":[0-9.]*"' | tr -d '"'); do
    dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
      grep -qw "uint32 $1" && return 0
  done
  return 1
}

# Runs the game in a fresh home and temporary folder until its window shows, then closes it.
# RUNTIME is XDG_RUNTIME_DIR ("" leaves it unset); CHECK (a command, or "") runs with the
# game's process id while the window is up; ENV... is passed to env.
play() { # WHAT RUNTIME CHECK ENV...
  local what=$1 runtime=$2 while_running=$3
  shift 3
  rm -rf "$work/home" "$work/tmp"
  mkdir "$work/home" "$work/tmp"
  local runtime_env=(-u XDG_RUNTIME_DIR)
  [ -z "$runtime" ] || runtime_env=(XDG_RUNTIME_DIR="$runtime")
  env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u AT_SPI_BUS_ADDRESS "${runtime_env[@]}" \
    "$mark" HOME="$work/home" TMPDIR="$work/tmp" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@" \
    "$game" >"$work/out" 2>"$work/err" </dev/null &
  local pid=$!
  local deadline=$((SECONDS + 120))
  until DISPLAY=$display xdotool search --onlyvisible --name '^Murmelwippe$' >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || fail "$what: the game ended: $(cat "$work/err")"
    [ $SECONDS -lt $deadline ] || fail "$what: no window"
    sleep 0.05
  done
  [ -z "$while_running" ] || $while_running "$pid" || fail "$what: $while_running"
  kill "$pid"
  wait "$pid" 2>/dev/null
  [ ! -s "$work/out" ] && [ ! -s "$work/err" ] ||
    fail "$what: printed $(cat "$work/out" "$work/err")"
  local left
  left=$(marked)
  [ -z "$left" ] || fail "$what: left running: $left"
  local written
  written=$(cd "$work" && find home tmp -mindepth 1)
  [ -z "$written" ] || fail "$what: wrote $written"
  echo "ok: $what"
}

# The bus the game joins only once its start-up reaches the session bus; poll for it.
joins_bus() {
  local deadline=$((SECONDS + 120))
  until on_bus "$1"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# A private runtime folder of mode 0700, as the toolkit wants one.
mkdir -m 0700 "$work/runtime"
play "without a session bus" "$work/runtime" ""
play "without XDG_RUNTIME_DIR" "" ""
# A runtime folder the toolkit would not take as it is: one of mode 0755 it would complain
# about and replace, one that does not exist it would create.
mkdir -m 0755 "$work/open-runtime"
play "with XDG_RUNTIME_DIR of mode 0755" "$work/open-runtime" ""
[ -z "$(ls -A "$work/open-runtime")" ] || fail "wrote into the runtime folder of mode 0755"
[ "$(stat -c %a "$work/open-runtime")" = 755 ] || fail "changed the runtime folder's mode"
play "with XDG_RUNTIME_DIR that does not exist" "$work/no-runtime" ""
[ ! -e "$work/no-runtime" ] || fail "made the runtime folder that did not exist"
echo "ok: both runtime folders stay as they were"
start_bus "$work/named-bus"
play "with the session bus DBUS_SESSION_BUS_ADDRESS names" "$work/runtime" joins_bus \
  DBUS_SESSION_BUS_ADDRESS="$address"
stop_bus
# libdbus finds the user's bus at $XDG_RUNTIME_DIR/bus by itself.
start_bus "$work/runtime/bus"
play "with the session bus in the runtime folder" "$work/runtime" joins_bus
stop_bus
echo "leaves nothing: all checks passed"

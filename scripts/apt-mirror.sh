# shellcheck shell=bash
# Sourced by the trials: apt_mirror prints the Debian mirror this machine's apt fetches
# from, the deb822 sources first, then the one-line form.
apt_mirror() {
  local found
  found=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null) ||
    true
  [ -n "$found" ] || found=$(awk '$1 == "deb" && $2 !~ /^\[/ { print $2; exit }' \
    /etc/apt/sources.list 2>/dev/null) || true
  echo "$found"
}

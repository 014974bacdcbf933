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

# apt_sources ROOT RELEASE MIRROR gives the system made by debootstrap in ROOT the sources
# an installed Debian has: the release with its updates and its security updates, where
# this machine's apt names a security archive (MW_SECURITY_MIRROR overrides it). Without
# them a fresh system would get the release's first versions of its packages, older than
# any installed system's.
apt_sources() {
  local root=$1 release=$2 mirror=$3 security
  security=${MW_SECURITY_MIRROR:-$(awk '/^URIs:/ { uri = $2 } /^Suites:.*-security/ { print uri; exit }' \
    /etc/apt/sources.list.d/*.sources 2>/dev/null)} || true
  [ -n "$security" ] || security=$(awk '$1 == "deb" && $3 ~ /-security$/ { print $2; exit }' \
    /etc/apt/sources.list 2>/dev/null) || true
  rm -f "$root/etc/apt/sources.list"
  {
    printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "$mirror" "$release" "$release"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    if [ -n "$security" ]; then
      printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' "$security" "$release"
      printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    fi
  } >"$root/etc/apt/sources.list.d/debian.sources"
}

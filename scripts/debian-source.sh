# Fetches Debian source packages (sourced by the scripts that build from them). The caller sets
# source_cache, the folder outside the clone that keeps the apt state and the downloads, before
# sourcing, and defines log.
#
# Source packages come through a private apt state folder whose source entries are derived from
# the system's own apt sources, so no archive address lives here.

apt_state=$source_cache/apt
apt_opts=(
  -o Dir::Etc::sourcelist=/dev/null
  -o Dir::Etc::sourceparts="$apt_state/sources.list.d"
  -o Dir::State::Lists="$apt_state/lists"
  -o Dir::Cache="$apt_state/cache"
  -o Dir::State::status=/var/lib/dpkg/status
  -o APT::Get::List-Cleanup=0
)

# One deb-src entry for each deb entry of the system's sources (one-line and deb822 files alike).
derive_source_entries() {
  local f
  mkdir -p "$apt_state/sources.list.d" "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
  rm -f "$apt_state/sources.list.d/"*
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_state/sources.list.d/derived.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_state/sources.list.d/$(basename "$f")"
  done
}

update_source_index() {
  derive_source_entries
  # An archive that offers no sources (such as the security one) is not an error here.
  apt-get "${apt_opts[@]}" -qq update || log "some source indexes could not be fetched; going on"
}

source_versions() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -uVr
}

# Downloads a source package and prints its version: the one asked for, or else the newest that the
# archives actually offer (an index may list a version whose files are not served).
download_source() {
  local package=$1 candidates=${2:-} version into
  [ -n "$candidates" ] || candidates=$(source_versions "$package")
  for version in $candidates; do
    into=$source_cache/sources/$package-$version
    if [ -f "$into/.complete" ]; then echo "$version"; return; fi
    rm -rf "$into" && mkdir -p "$into"
    if (cd "$into" && apt-get "${apt_opts[@]}" -qq source --download-only "$package=$version" >/dev/null 2>&1); then
      touch "$into/.complete"
      echo "$version"
      return
    fi
    rm -rf "$into"
  done
  log "no downloadable source for $package${2:+ $2}"
  return 1
}

# Unpacks a downloaded source package into $3/src (once).
unpack_source() {
  local package=$1 version=$2 into=$3
  [ -d "$into/src" ] && return
  rm -rf "$into" && mkdir -p "$into"
  dpkg-source --no-check -x "$(ls "$source_cache/sources/$package-$version/"*.dsc)" "$into/src" >/dev/null
}

#!/usr/bin/env bash
# Takes the window screenshots in docs/screenshots: the real program against the sample
# server, on a virtual screen with a window manager (openbox), as a user runs it:
#   window-normal.png, window-fullscreen.png, window-dark.png (1280x1024), window-1024x768.png.
# Needs a build in ./build (the program and the sample server of the same build).
set -euo pipefail
cd "$(dirname "$0")/../.."
program=build/src/lumora
server=build/server/lumora-sample-server
out=${1:-docs/screenshots}
mkdir -p "$out"
scratch=$(mktemp -d)
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"; }
trap cleanup EXIT

"$server" >/dev/null 2>&1 &
pids+=($!)

# Runs on the display that shot() gives it (openbox on it): the window, then the screenshot.
# shoot_window PROGRAM OUT SCRATCH NAME DARK FULL (arguments, not variables: the shell in between
# may be a wrapper with variables of its own).
shoot_window() {
  local program=$1 out=$2 scratch=$3 name=$4 dark=$5 full=$6
  local home=$scratch/$name
  mkdir -p "$home/.config/Lumora"
  if [ -n "$dark" ]; then
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<Lumora>\n  <darkBackground>true</darkBackground>\n</Lumora>\n' \
      > "$home/.config/Lumora/Lumora.xml"
  fi
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home "$program" >/dev/null 2>&1 &
  local app=$!
  sleep 7
  if [ -n "$full" ]; then
    # A double-click on the title picture, as a reader would.
    xdotool search --onlyvisible --name '^Lumora$' mousemove --window %1 60 20 click --repeat 2 --delay 80 1 || true
    sleep 3
  fi
  xdotool mousemove 0 0
  sleep 1
  import -window root "$out/$name.png"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}
export -f shoot_window

# shot NAME SCREEN [dark] [fullscreen]: each on a display of its own, started as the tests start theirs.
shot() {
  python3 tests/e2e/testbed.py --size "$2" --window-manager -- bash -c 'shoot_window "$@"' _ \
    "$program" "$out" "$scratch" "$1" "${3:-}" "${4:-}"
}

shot window-normal 1280x1024
shot window-fullscreen 1280x1024 "" fullscreen
shot window-dark 1280x1024 dark
shot window-1024x768 1024x768
echo "written: $out/window-normal.png $out/window-fullscreen.png $out/window-dark.png $out/window-1024x768.png"

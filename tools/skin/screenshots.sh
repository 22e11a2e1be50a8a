#!/usr/bin/env bash
# Takes docs/screenshots/window-normal.png and window-fullscreen.png of the skin
# preview on a 1280x1024 virtual screen. Needs a build in ./build.
set -euo pipefail
cd "$(dirname "$0")/../.."
preview=build/tests/lumora_skin_preview
out=${1:-docs/screenshots}
mkdir -p "$out"
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
for mode in normal fullscreen; do
  arg=""; [ "$mode" = fullscreen ] && arg=fullscreen
  DISPLAY=$display "$preview" $arg &
  app=$!
  sleep 3
  # Without a window manager the full-screen window keeps its old corner: put it where one would.
  [ "$mode" = fullscreen ] && DISPLAY=$display xdotool search --name '^Lumora$' windowmove 0 0 && sleep 1
  import -display "$display" -window root "$out/window-$mode.png"
  kill "$app"; wait "$app" 2>/dev/null || true
done
echo "written: $out/window-normal.png $out/window-fullscreen.png"

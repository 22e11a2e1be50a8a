#!/usr/bin/env bash
# Takes docs/screenshots/density-{1x,2x}-{normal,hover,dark}.png: the window with a day from the
# sample server under openbox, on a 1280x800 screen at GDK_SCALE=1 and on a 2560x1600 one at
# GDK_SCALE=2, the same desktop in logical pixels, so the pairs differ only in sharpness.
# "hover" has the mouse on the settings button; "dark" is the dark background at the largest font
# step. Needs a build in ./build, Xvfb, openbox, xdotool and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-docs/screenshots}
port=$(( 20000 + RANDOM % 20000 ))
day=2026-04-05
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

build/server/lumora-sample-server --port "$port" >/dev/null 2>&1 & pids+=($!)

# The window's rectangle on the screen, in screen pixels.
window_geometry() {
  local id; id=$(xdotool search --sync --onlyvisible --name '^Lumora$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$WIDTH x $HEIGHT +$X +$Y"
}

# The three looks at one scale, on the display that the loop below gives it (openbox on it).
# shots_at_scale SCALE WORK PORT DAY OUT (arguments, not variables: the shell in between may be a
# wrapper with variables of its own).
shots_at_scale() {
  local scale=$1 work=$2 port=$3 day=$4 out=$5 look theme step app width height x y
  for look in normal hover dark; do
    theme=light; step=5
    [ "$look" = dark ] && theme=dark && step=8
    xdotool mousemove 0 0  # a new window must not open under the last shot's pointer
    HOME=$work/home XDG_CONFIG_HOME=$work/home/.config GDK_SCALE=$scale \
      build/tests/lumora_content_preview "http://127.0.0.1:$port/" "$day" karoli magyarazat "$theme" "$step" &
    app=$!
    sleep 4
    read -r width _ height x y < <(window_geometry | tr -d '+')
    if [ "$look" = hover ]; then
      # The settings button is the first of the five tool buttons (162 pixels) at the top right.
      xdotool mousemove $(( x + width - 144 * scale )) $(( y + 15 * scale ))
      sleep 1
    fi
    import -window root -crop "${width}x${height}+${x}+${y}" +repage "$out/density-${scale}x-$look.png"
    kill "$app"; wait "$app" 2>/dev/null || true
  done
}
export -f shots_at_scale window_geometry

for scale in 1 2; do
  python3 tests/e2e/testbed.py --size $(( 1280 * scale ))x$(( 800 * scale )) --window-manager -- \
    bash -c 'shots_at_scale "$@"' _ "$scale" "$work" "$port" "$day" "$out"
done
echo "written: $(ls "$out"/density-*.png | tr '\n' ' ')"

#!/usr/bin/env bash
# Redraws the skin pictures and the program icon from tools/skin/draw_skin.py.
# Needs (Debian): python3 librsvg2-bin imagemagick fonts-liberation fonts-urw-base35.
# The PNGs are committed, so a build needs none of this.
set -euo pipefail
cd "$(dirname "$0")/../.."

for tool in python3 rsvg-convert convert; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
for family in "Liberation Sans" "P052" "Z003"; do
  fc-list : family | grep -qx "$family" || { echo "missing font: $family" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tools/skin/draw_skin.py "$work/svg"

# The skin: 8-bit RGB, no alpha, not interlaced, no time stamps (so a redraw
# that changes nothing changes no file).
to_rgb_png() {
  convert "$1" -background '#465b85' -alpha remove -alpha off -strip -interlace none \
    -define png:color-type=2 -define png:bit-depth=8 \
    -define png:exclude-chunks=date,time,gAMA,cHRM,bKGD "PNG24:$2"
}

# Each picture twice from one drawing: at its own size, and at twice that for screens of
# double density (the window picks the set by its content scale).
skin=src/ui/skin/png
sharp=src/ui/skin/png-2x
mkdir -p "$sharp"
rm -f "$skin"/img*.png "$sharp"/img*.png
for svg in "$work"/svg/img*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert "$svg" -o "$work/$name.png"
  to_rgb_png "$work/$name.png" "$skin/$name.png"
  rsvg-convert -z 2 "$svg" -o "$work/$name-2x.png"
  to_rgb_png "$work/$name-2x.png" "$sharp/$name.png"
done

# The program icon keeps its transparent corners. The 16 pixel one is drawn without rays.
icons=packaging/icons
cp "$work/svg/icon.svg" "$icons/lumora.svg"
for size in 64 48 32; do
  rsvg-convert -w "$size" -h "$size" "$work/svg/icon.svg" -o "$work/icon$size.png"
done
rsvg-convert -w 16 -h 16 "$work/svg/icon-small.svg" -o "$work/icon16.png"
for size in 64 48 32 16; do
  convert "$work/icon$size.png" -strip -define png:exclude-chunks=date,time "PNG32:$icons/lumora-$size.png"
done
convert "$icons/lumora-16.png" "$icons/lumora-32.png" "$icons/lumora-48.png" "$icons/lumora-64.png" "$icons/lumora.ico"

echo "skin: $(ls "$skin"/img*.png | wc -l) pictures, $(ls "$sharp"/img*.png | wc -l) at 2x; icons: $(ls "$icons" | tr '\n' ' ')"

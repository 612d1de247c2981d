#!/usr/bin/env bash
# Renders the committed art from its SVG sources:
#   usage.svg                          -> usage.bmp   (546 x 738, 24-bit uncompressed BMP, bottom-up)
#   icon-16.svg, icon-24.svg, icon.svg -> quorvel.ico (16, 24, 32, 48 and 256 px, 32-bit with alpha)
# The build uses the generated files as they are; only this script needs the renderers,
# and it installs them itself when they are missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

packages=(librsvg2-bin icoutils imagemagick fonts-wqy-microhei fonts-dejavu-core)
bash "$here/../../scripts/install-missing-packages.sh" "${packages[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Usage picture. The white ground is painted by the SVG itself; -alpha off and TrueColor
# keep ImageMagick from writing an alpha channel or a palette, BMP3 from writing a
# colour-space header.
rsvg-convert --width 546 --height 738 --background-color white "$here/usage.svg" -o "$work/usage.png"
convert "$work/usage.png" -background white -alpha remove -alpha off -type TrueColor "BMP3:$work/usage.bmp"
size=$(stat -c %s "$work/usage.bmp")
if [[ $size -ne 1210374 ]]; then
  echo "render.sh: usage.bmp came out as $size bytes, expected 1210374" >&2
  exit 1
fi
mv "$work/usage.bmp" "$here/usage.bmp"

# Program icon. 16 and 24 px have their own hand-placed sources; the rest scale icon.svg.
rsvg-convert --width 16 --height 16 "$here/icon-16.svg" -o "$work/16.png"
rsvg-convert --width 24 --height 24 "$here/icon-24.svg" -o "$work/24.png"
for px in 32 48 256; do
  rsvg-convert --width "$px" --height "$px" "$here/icon.svg" -o "$work/$px.png"
done
icotool --create --bit-depth=32 -o "$work/quorvel.ico" \
  "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" --raw="$work/256.png"
mv "$work/quorvel.ico" "$here/quorvel.ico"

echo "rendered $here/usage.bmp and $here/quorvel.ico"

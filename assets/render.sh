#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Renders every picture of Tervask from the SVG sources in this folder into
# ../images/, and the menu icons into ../packaging/icons/. The rendered files are kept in the repository, so the game
# itself never needs these tools.
#
# Needs: rsvg-convert (Debian package librsvg2-bin), convert (imagemagick)
# and the DejaVu Sans Bold font (fonts-dejavu-core) for the logo;
# tools/deps.sh art installs them.
#
# Usage: bash assets/render.sh   (from any directory)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"
out=../images
convert_cmd=${CONVERT:-convert}

command -v rsvg-convert >/dev/null || { echo "render.sh: rsvg-convert not found (apt install librsvg2-bin)" >&2; exit 1; }
command -v "$convert_cmd" >/dev/null || { echo "render.sh: convert not found (apt install imagemagick)" >&2; exit 1; }

mkdir -p "$out/Robot"

# svg width height output.png
render() {
    rsvg-convert --format=png --width="$2" --height="$3" --output="$4" "$1"
    echo "  ${4#../} ($2 x $3)"
}

echo "Level:"
tmp=$(mktemp --suffix=.png)
trap 'rm -f "$tmp"' EXIT
rsvg-convert --format=png --width=1280 --height=720 --output="$tmp" sky.svg
"$convert_cmd" "$tmp" -strip -quality 90 "$out/skyBackground.jpg"
echo "  images/skyBackground.jpg (1280 x 720)"
render nuage.svg       600 120 "$out/nuage.png"
render tervask.svg     800 200 "$out/Tervask.png"
render red_square.svg  200 200 "$out/red_square.png"

echo "Robot (twice the in-game size):"
# Every pose drawn under robot/, so a new pose is rendered without touching this script. The crouch
# is shown in a 50 x 66 box, every other pose in the 50 x 100 one.
for svg in robot/*.svg; do
    name=$(basename "$svg" .svg)
    height=200
    [ "$name" = robot_crouch ] && height=132
    render "$svg" 100 "$height" "$out/Robot/$name.png"
done

echo "Icon:"
# The game sets the 48 px one as its window icon; menus take the hicolor theme's sizes.
render tervask-icon.svg 48 48 "$out/tervask-icon-48.png"
mkdir -p ../packaging/icons
for size in 16 24 32 64 128 256; do
    render tervask-icon.svg "$size" "$size" "../packaging/icons/tervask-$size.png"
done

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
for pose in stand right right2 left left2 \
            jump jump_right jump_right2 jump_left jump_left2 \
            attack_right attack_right2 attack_left attack_left2; do
    render "robot/robot_$pose.svg" 100 200 "$out/Robot/robot_$pose.png"
done
# the crouch is shown in a 50 x 66 box
render robot/robot_crouch.svg 100 132 "$out/Robot/robot_crouch.png"

echo "Icon:"
# The game sets the 48 px one as its window icon; menus take the hicolor theme's sizes.
render tervask-icon.svg 48 48 "$out/tervask-icon-48.png"
mkdir -p ../packaging/icons
for size in 16 24 32 64 128 256; do
    render tervask-icon.svg "$size" "$size" "../packaging/icons/tervask-$size.png"
done

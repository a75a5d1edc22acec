#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Installs the Debian packages Tervask needs and are not there yet.
#   tools/deps.sh play      what building and playing the game needs
#   tools/deps.sh test      that, plus what the tests and benchmarks need
#   tools/deps.sh package   what building the game and its .deb, and checking them, needs
#   tools/deps.sh art       what assets/render.sh and docs/render.sh need to render the pictures anew
# With TERVASK_NO_INSTALL=1 it installs nothing: it lists what is missing and exits 77, the status
# ctest counts as skipped (the tests call tools/package.sh so, and never install anything).
set -euo pipefail

play=(cmake make g++ pkg-config libsdl2-dev libsdl2-image-dev libgl1-mesa-dri libegl1 libegl-mesa0)
test=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool libx11-dev x11-utils imagemagick
      clang libclang-rt-14-dev clang-format valgrind desktop-file-utils appstream dpkg-dev file time
      procps git lintian reuse man-db groff-base appstream-util devscripts shellcheck debhelper rpm
      rpmlint gpg gpg-agent)
# Building the .deb, and checking it as Debian would: lintian, the licences, the manual page, the
# hardening (hardening-check).
package=(dpkg-dev file git lintian reuse man-db groff-base devscripts)
art=(librsvg2-bin imagemagick fonts-dejavu-core graphviz)

case "${1:-play}" in
    play) wanted=("${play[@]}") ;;
    test) wanted=("${play[@]}" "${test[@]}") ;;
    package) wanted=("${play[@]}" "${package[@]}") ;;
    art) wanted=("${art[@]}") ;;
    *) echo "usage: $0 [play|test|package|art]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "${TERVASK_NO_INSTALL:-}" = 1 ]; then
    echo "Missing packages (tools/deps.sh ${1:-play} installs them): ${missing[*]}" >&2
    exit 77
fi

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Takes the README's screenshot, docs/screenshot.png, from the real game: started on a virtual X
# server, grabbed once both robots have landed (two grabs in a row alike), cut to the game's window.
# Run it again whenever the pictures change.
#   tools/screenshot.sh [PATH_TO_TERVASK]   (default: builds the game as play.sh does, TERVASK_JOBS at a time)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --inside ]; then
    tools/deps.sh test
    exe=${1:-}
    if [ -z "$exe" ]; then
        cmake -S . -B build/play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVASK_TESTS=OFF -DTERVASK_BENCH=OFF \
            >/dev/null
        cmake --build build/play --target tervask -j"${TERVASK_JOBS:-$(nproc)}"
        exe=build/play/tervask
    fi
    [ -x "$exe" ] || { echo "screenshot.sh: no game executable at $exe" >&2; exit 1; }
    # A screen larger than the window, so that nothing of it is cut off; the first free display from
    # 99, or from TERVASK_XVFB_FROM, or the one TERVASK_XVFB_DISPLAY names, as the checks choose theirs.
    display=(-a -n "${TERVASK_XVFB_FROM:-99}")
    [ -z "${TERVASK_XVFB_DISPLAY:-}" ] || display=(-n "${TERVASK_XVFB_DISPLAY#:}")
    exec xvfb-run "${display[@]}" -s "-screen 0 1600x900x24" bash "$0" --inside "$(readlink -f "$exe")"
fi

work=$(mktemp -d)
env -u SDL_VIDEODRIVER "$2" >"$work/out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Tervask$' 2>/dev/null | tail -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/out" >&2; echo "screenshot.sh: the game ended" >&2; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshot.sh: no game window within 10 s" >&2; exit 1; }

eval "$(xdotool getwindowgeometry --shell "$window")"
grab() {
    import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$1"
}
# The robots fall onto the clouds and then stand still.
grab "$work/before.png"
settled=
for _ in $(seq 40); do
    sleep 0.5
    grab "$work/after.png"
    if [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" = 0 ]; then
        settled=yes
        break
    fi
    mv "$work/after.png" "$work/before.png"
done
[ -n "$settled" ] || { echo "screenshot.sh: the picture never settled" >&2; exit 1; }
mkdir -p docs
convert "$work/after.png" -strip -define png:exclude-chunks=date,time docs/screenshot.png
echo "docs/screenshot.png (${WIDTH} x $HEIGHT)"

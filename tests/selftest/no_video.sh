#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/no_video.sh can fail: it is run on stand-in games that print what the real one prints
# without a display, each but the first with one fault, and must pass the faithful one and fail every
# other, saying which case it failed.
#   bash tests/selftest/no_video.sh [ANYTHING...]   (the arguments ctest gives every check are not used)
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."

check=$(dirname "$0")/../e2e/no_video.sh

# Writes a stand-in game and its no-window copy into the folder $work/NAME. Without a fault they
# print what the real game prints: the first line for the driver asked for, then the report, and end
# with status 1. The fault is one of: driver-list (a misspelt list of drivers offered), extra-line (a
# line after the report), no-return (the window's failure goes on to the renderer), no-desktop (no
# line after SDL's reason), display-unnamed (that line leaves DISPLAY out).
stand_in() {
    local name=$1 fault=${2:-} offered=x11,wayland,kmsdrm after='' renderer='' desktop=desktop display=DISPLAY
    [ "$fault" != driver-list ] || offered=x11,wayand,kmsdrm
    [ "$fault" != extra-line ] || after='echo "Game Warning : Invalid Input"'
    [ "$fault" != no-desktop ] || desktop=:
    [ "$fault" != display-unnamed ] || display=NOT_DISPLAY
    mkdir "$work/$name"
    cat >"$work/$name/tervask" <<EOF
#!/bin/bash
desktop() {
    local found='' name
    for name in $display WAYLAND_DISPLAY SDL_VIDEODRIVER; do
        [ -z "\${!name+set}" ] || found="\${found:+\$found, }\$name=\\"\${!name}\\""
    done
    echo "Desktop : \${found:-none of DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER is set}"
}
case "\${SDL_VIDEODRIVER-}" in
    nosuchdriver) echo "SDL n'a pas pu etre initialise. Erreur SDL : nosuchdriver not available"; $desktop ;;
    dummy) echo "Le renderer n'a pas pu etre cree. Erreur SDL : Couldn't find matching render driver" ;;
    *) echo "SDL n'a pas pu etre initialise. Erreur SDL : $offered not available"; $desktop ;;
esac
printf 'World : Sky World\nPlayer 1 ready !\nPlayer 2 ready !\n'
$after
exit 1
EOF
    [ "$fault" != no-return ] || renderer="echo \"Le renderer n'a pas pu etre cree. Erreur SDL : Parameter 'window' is invalid\""
    cat >"$work/$name/tervask_no_window" <<EOF
#!/bin/sh
echo "La fenetre n'a pas pu etre cree. Erreur SDL : no window for this test"
$renderer
printf 'World : Sky World\nPlayer 1 ready !\nPlayer 2 ready !\n'
exit 1
EOF
    printf '#!/bin/sh\n' >"$work/$name/renderer_probe" # SDL2's dummy driver: no renderer
    chmod +x "$work/$name/tervask" "$work/$name/tervask_no_window" "$work/$name/renderer_probe"
}

# Makes the stand-in NAME what the game is on an SDL whose dummy driver has a renderer (SDL3's): there
# it prints the report and runs until SIGTERM, then ends with status 0. The fault is one of: stops (it
# ends by itself), deaf (it ignores SIGTERM).
dummy_renders() {
    local name=$1 fault=${2:-} on_term='exit 0' run='while :; do sleep 0.1; done'
    [ "$fault" != deaf ] || on_term=''
    [ "$fault" != stops ] || run='exit 1'
    mv "$work/$name/tervask" "$work/$name/tervask-sdl2"
    cat >"$work/$name/tervask" <<EOF
#!/bin/sh
[ "\${SDL_VIDEODRIVER-}" = dummy ] || exec "$work/$name/tervask-sdl2"
trap '$on_term' TERM
printf 'World : Sky World\nPlayer 1 ready !\nPlayer 2 ready !\n'
$run
EOF
    printf '#!/bin/sh\necho software\n' >"$work/$name/renderer_probe"
    chmod +x "$work/$name/tervask"
}

# Runs no_video.sh on the stand-in NAME, which must fail on the given case: the line that says so
# starts with it.
expect_case() {
    local name=$1 failing=$2
    expect_failure "$name" "FAIL: $failing:" bash "$check" "$work/$name/tervask" "$work/$name"
    grep -q "^FAIL: $failing:" "$work/check.out" ||
        { cat "$work/check.out" >&2; fail "$name: no_video.sh did not fail on the \"$failing\" case"; }
}

stand_in faithful
expect_success faithful bash "$check" "$work/faithful/tervask" "$work/faithful"
stand_in misspelt driver-list
expect_case misspelt "no driver chosen"
stand_in extra extra-line
expect_case extra nosuchdriver
stand_in goes-on no-return
expect_case goes-on "no window"
stand_in sdl3
dummy_renders sdl3
expect_success sdl3 bash "$check" "$work/sdl3/tervask" "$work/sdl3"
stand_in stops
dummy_renders stops stops
expect_case stops "dummy (software renderer)"
stand_in deaf
dummy_renders deaf deaf
expect_case deaf "dummy (software renderer)"
! pgrep -f "$work/deaf/tervask" >/dev/null || fail "deaf: no_video.sh left the game deaf to SIGTERM running"
stand_in silent no-desktop
expect_case silent nosuchdriver
stand_in unnamed display-unnamed
expect_case unnamed "no X server"
echo "PASS"

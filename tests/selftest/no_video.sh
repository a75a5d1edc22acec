#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/no_video.sh can fail: it is run on stand-in games that print what the real one prints
# without a display, on an SDL whose dummy driver has no renderer (SDL2's) and on one whose dummy
# driver has a software one (SDL3's, under sdl2-compat). It passes the faithful stand-ins, and fails on
# every copy spoilt in one place, saying which of its cases failed and why.
#   bash tests/selftest/no_video.sh [ANYTHING...]   (the arguments ctest gives every check are not used)
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."

check=$(dirname "$0")/../e2e/no_video.sh

# The faithful stand-ins, in $work/sdl2: the game and its no-window copy print the first line for the
# driver asked for (and, where SDL could not start, what the game found of a desktop), then the report,
# and end with status 1; renderer_probe finds no renderer on the dummy driver.
mkdir "$work/sdl2"
cat >"$work/sdl2/tervask" <<'EOF'
#!/bin/bash
desktop() {
    local found='' name
    for name in DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; do
        [ -z "${!name+set}" ] || found="${found:+$found, }$name=\"${!name}\""
    done
    echo "Desktop : ${found:-none of DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER is set}"
}
case "${SDL_VIDEODRIVER-}" in
    nosuchdriver) echo "SDL n'a pas pu etre initialise. Erreur SDL : nosuchdriver not available"; desktop ;;
    dummy) echo "Le renderer n'a pas pu etre cree. Erreur SDL : Couldn't find matching render driver" ;;
    *) echo "SDL n'a pas pu etre initialise. Erreur SDL : x11,wayland,kmsdrm not available"; desktop ;;
esac
echo "World : Sky World"
echo "Player 1 ready !"
echo "Player 2 ready !"
exit 1
EOF
cat >"$work/sdl2/tervask_no_window" <<'EOF'
#!/bin/sh
echo "La fenetre n'a pas pu etre cree. Erreur SDL : no window for this test"
printf 'World : Sky World\nPlayer 1 ready !\nPlayer 2 ready !\n'
exit 1
EOF
printf '#!/bin/sh\n' >"$work/sdl2/renderer_probe"
# In $work/sdl3, the same but for the dummy driver, which has a renderer: the game prints the report
# and runs until SIGTERM, then ends with status 0.
cp -r "$work/sdl2" "$work/sdl3"
mv "$work/sdl3/tervask" "$work/sdl3/tervask-sdl2"
cat >"$work/sdl3/tervask" <<'EOF'
#!/bin/bash
[ "${SDL_VIDEODRIVER-}" = dummy ] || exec "$(dirname "$0")/tervask-sdl2"
trap 'exit 0' TERM
printf 'World : Sky World\nPlayer 1 ready !\nPlayer 2 ready !\n'
while :; do sleep 0.1; done
EOF
printf '#!/bin/sh\necho software\n' >"$work/sdl3/renderer_probe"
chmod +x "$work"/sdl[23]/*

for sdl in sdl2 sdl3; do
    expect_success "$sdl" bash "$check" "$work/$sdl/tervask" "$work/$sdl"
done
expect_failure "one argument" "usage: " bash "$check" "$work/sdl2/tervask"
expect_failure "no game" "no game executable at" bash "$check" "$work/sdl2/none" "$work/sdl2"
for tool in tervask_no_window renderer_probe; do
    cp -r "$work/sdl2" "$work/no-$tool"
    rm "$work/no-$tool/$tool"
    expect_failure "no $tool" "no $tool in" bash "$check" "$work/no-$tool/tervask" "$work/no-$tool"
done

# The faithful stand-ins a copy starts from, the file spoilt and how (a sed script), the case of the
# check that must fail, and the words of its refusal.
cases=(
    "sdl2|renderer_probe|\$a exit 1||renderer_probe could not start SDL on the dummy driver"
    "sdl2|tervask|s/^exit 1\$/exit 2/|nosuchdriver|status 2, not 1"
    "sdl2|tervask|s/^exit 1\$/echo 'Game Warning : Invalid Input'; exit 1/|nosuchdriver|what follows the first lines is not the report alone"
    "sdl2|tervask|/^echo \"Player 2 ready !\"\$/d|nosuchdriver|what follows the first lines is not the report alone"
    "sdl2|tervask|/^    nosuchdriver)/s/; desktop//|nosuchdriver|the first lines are"
    "sdl2|tervask|/^    dummy)/s/Le renderer/La fenetre/|dummy|the first lines are \"La fenetre"
    "sdl2|tervask_no_window|/^echo \"La fenetre/a echo \"Le renderer n'a pas pu etre cree. Erreur SDL : Parameter 'window' is invalid\"|no window|what follows the first lines is not the report alone"
    "sdl2|tervask|s/x11,wayland,kmsdrm/x11,wayand,kmsdrm/|no driver chosen|the first lines are"
    "sdl2|tervask|/^    \\*)/s/ ;;\$/; sleep 2 ;;/|no driver chosen|the game was still running after 1 s"
    "sdl2|tervask|s/\${!name+set}/\${!name:+set}/|empty driver choice|the first lines are"
    "sdl2|tervask|s/in DISPLAY /in NOT_DISPLAY /|no X server|the first lines are"
    "sdl2|tervask|s/ WAYLAND_DISPLAY SDL/ NOT_WAYLAND_DISPLAY SDL/|no Wayland compositor|the first lines are"
    "sdl3|tervask|s/^while .*/exit 1/|dummy (software renderer)|the game ended by itself"
    "sdl3|tervask|s/^trap 'exit 0'/trap ''/|dummy (software renderer)|the game was still running 2 s after SIGTERM"
    "sdl3|tervask|s/^trap 'exit 0'/trap 'exit 1'/|dummy (software renderer)|status 1 after SIGTERM, not 0"
    "sdl3|tervask|s/^trap 'exit 0'/trap 'echo Bye; exit 0'/|dummy (software renderer)|its output is not the report alone"
)
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r sdl file script label message <<<"$entry"
    n=$((n + 1))
    copy=$work/spoilt-$n
    cp -r "$work/$sdl" "$copy"
    sed -i "$script" "$copy/$file"
    cmp -s "$copy/$file" "$work/$sdl/$file" && fail "case $n: \"$script\" changes nothing in $file"
    expect_failure "$file: $script" "FAIL: ${label:+$label: }$message" bash "$check" "$copy/tervask" "$copy"
    ! pgrep -f "$copy/tervask" >/dev/null || fail "$file: $script: no_video.sh left the game running"
done
echo "PASS"

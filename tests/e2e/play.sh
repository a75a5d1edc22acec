#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# A short game of the real program on a virtual X server, played with real key events: the start-up
# report; once the robots have landed, holding Player 1's right key ("d") walks its robot to the right,
# as screenshots taken before and after show, while Player 2's robot stays put; holding a key that
# nothing is bound to ("w") prints the warning; Escape ends the game with status 0. Every press also
# makes a text event (SDL starts text input with the video, SDL2 and sdl2-compat alike): the walk, the
# other robot standing still and the warnings only after "w" show that those change nothing.
#   bash play.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
# Set PLAY_SHOTS to a directory to keep the screenshots there.
set -euo pipefail
# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
[ -x "$1" ] || fail "no game executable at $1"
need xdotool xwininfo import convert
x_session
game=$1
on_exit() {
    if [ -n "${PLAY_SHOTS:-}" ]; then
        mkdir -p "$PLAY_SHOTS"
        cp "$work"/*.png "$PLAY_SHOTS"/ 2>/dev/null || true
    fi
}

# The bounding box "X Y W H" of the dark pixels (every channel below 40 %) inside the area W x H + X + Y
# of a screenshot, in window coordinates. Only the robots have dark pixels: their outlines. The sky,
# the clouds and the wall are light, and the logo (which has a dark outline too) is kept out of the
# areas looked at.
dark_box() {
    local shot=$1 area=$2 ox oy box
    ox=$(cut -d+ -f2 <<<"$area")
    oy=$(cut -d+ -f3 <<<"$area")
    box=$(convert "$shot" -crop "$area" +repage -separate -evaluate-sequence max -threshold 40% -negate \
        -format '%@' info:)
    # "%@" gives W x H + X + Y; an area without any dark pixel trims to nothing.
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    [ "${BASH_REMATCH[1]}" -gt 1 ] && [ "${BASH_REMATCH[2]}" -gt 1 ] || return 1
    echo "$((BASH_REMATCH[3] + ox)) $((BASH_REMATCH[4] + oy)) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# Below the logo (which ends at y 100), right of the 10 px of left wall that show.
left_half=630x620+10+100
right_half=630x620+640+100

start_game "$game"
wait_window 30

# No window manager places the window: it fills the screen from its top-left corner, so screenshots
# of the whole screen are in window coordinates.
geometry=$(xwininfo -id "$window")
corner="$(awk '/Absolute upper-left X/ { print $NF }' <<<"$geometry") $(awk '/Absolute upper-left Y/ { print $NF }' <<<"$geometry")"
[ "$corner" = "0 0" ] || failo "window $window is at ($corner), not at the screen's top-left corner"

# The start-up report, in this order, before anything else.
[ "$(head -n 3 "$game_out")" = "$REPORT" ] || failo "the start-up report is not the three expected lines"
focus_window

# Takes the screenshot NAME.png and sets p1 and p2 to the boxes "X Y W H" of the robots found in the
# left and the right half.
take() {
    import -window root "$work/$1.png"
    p1=$(dark_box "$work/$1.png" "$left_half") && p2=$(dark_box "$work/$1.png" "$right_half")
}
on_cloud() {
    local x y w h
    read -r x y w h <<<"$1"
    [ "$x" -ge 50 ] && [ "$y" -ge 420 ] && [ $((x + w)) -le 100 ] && [ $((y + h)) -le 520 ]
}

# The fall from the starts takes some twenty frames; Player 1 then stands on the lower left cloud, its
# 50 x 100 box at (50, 420), and Player 2 on the floor, which it reaches later. A slow machine may take
# longer to get there: wait until Player 1 is on its cloud and two screenshots in a row agree on Player 2.
p1='' p2='' last2=
for _ in $(seq 20); do
    sleep 0.5
    if take before && on_cloud "$p1" && [ "$p2" = "$last2" ]; then break; fi
    last2=$p2
done
{ [ -n "$p1" ] && [ -n "$p2" ]; } || failo "no robot found in each half of the window before the walk"
on_cloud "$p1" || failo "Player 1's robot ($p1) is not on the lower left cloud, within its box (50, 420, 50, 100)"
echo "robots' boxes (x y w h) before the walk: Player 1 $p1, Player 2 $p2"
before1=$p1 before2=$p2

hold d 1
# Let the last walk end and a robot walked off the cloud land: two screenshots in a row that agree.
last=
for _ in $(seq 20); do
    sleep 0.5
    take after || failo "no robot found in each half of the window after the walk"
    [ "$last" = "$p1" ] && break
    last=$p1
done
echo "robots' boxes (x y w h) after the walk: Player 1 $p1, Player 2 $p2"
read -r x1 y1 w1 h1 <<<"$before1"
read -r ax1 ay1 aw1 ah1 <<<"$p1"
moved=$((ax1 - x1))
[ "$moved" -ge 40 ] || failo "Player 1's robot moved $moved px to the right while d was held, not at least one 40 px walk"
# Walking on, past the cloud's edge, the robot is stopped by the large middle cloud's left side (x 440),
# and once the key is up it stands either still on its cloud or, 180 px lower, on the floor.
[ $((ax1 + aw1)) -le 440 ] || failo "Player 1's robot went into the middle cloud, to x $ax1"
[ "$ay1" -eq "$y1" ] || [ "$ay1" -eq $((y1 + 180)) ] ||
    failo "Player 1's robot is at y $ay1 after the walk: neither on its cloud nor on the floor"
{ [ "$aw1" -eq "$w1" ] && [ "$ah1" -eq "$h1" ]; } || failo "Player 1's robot looks different after the walk"
[ "$p2" = "$before2" ] || failo "Player 2's robot moved while only Player 1's key was held"

grep -Fxq "Game Warning : Invalid Input" "$game_out" && failo "a warning was printed before any unbound key was pressed"
hold w 0.5
sleep 0.2
warnings=$(grep -Fxc "Game Warning : Invalid Input" "$game_out" || true)
echo "holding w for 0.5 s printed the warning $warnings times"
[ "$warnings" -ge 1 ] || failo "holding w printed no \"Game Warning : Invalid Input\""
# Nothing but the report and the warnings: no hit, no clash, no picture that failed to load.
others=$(tail -n +4 "$game_out" | grep -Fxv "Game Warning : Invalid Input" || true)
[ -z "$others" ] || failo "unexpected output: $others"

end_with_escape 10
echo "PASS"

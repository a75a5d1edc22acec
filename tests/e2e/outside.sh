#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Nothing outside the game stops it. The real game, with its standard output:
#   reader-gone  a pipe whose reader exits after the first line: a held unbound key, then a held
#                Escape ends it with status 0 (it is not killed at its next line);
#   stalled      a FIFO already full, that nobody reads: the sky shows while unbound keys are held;
#                once the FIFO is read again the next line is preceded by "Game Warning : N lines
#                dropped"; filled up again, a held Escape still ends the game within a second;
#   full-device  /dev/full: the sky shows, unbound keys are held, and a held Escape ends it with
#                status 0;
# and, with standard output a file:
#   fifo-pictures  every picture it loads, and the window icon, a FIFO: the window shows, each
#                  picture is reported with its usual failure line, and a held Escape ends it.
#   bash outside.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [CASE...]   (default: every case)
# OUTSIDE_LIMIT sets the seconds each wait for the game allows (default 10).
set -euo pipefail
# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -ge 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [CASE...]"
[ -x "$1" ] || fail "no game executable at $1"
[ -d images ] || fail "run from the repository root: no images/ here"
need xdotool import convert dd
game=$(readlink -f "$1")
tools=$2
shift 2
x_session
every=(reader-gone stalled full-device fifo-pictures)
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=("${every[@]}")
limit=${OUTSIDE_LIMIT:-10}
# Keys that no map binds: each held one is a "Game Warning : Invalid Input" line every frame.
unbound=(a b c e f h i j k l)
invalid="Game Warning : Invalid Input"

# The game must still be running, then a held Escape ends it with status 0 within the given seconds.
escape_ends_it() {
    kill -0 "$pid" 2>/dev/null || failo "the game ended by itself"
    end_with_escape "$1"
}

# Fills the FIFO open for writing on descriptor fd until it takes no more, without waiting; prints
# how many bytes went in.
fill() {
    # dd ends with an error when the FIFO is full: that is the point.
    { LC_ALL=C dd if=/dev/zero bs=1M count=1 oflag=nonblock 2>&1 >&"$1" || true; } |
        sed -n 's/^\([0-9]*\) bytes.*/\1/p'
}

reader_gone() {
    : >"$work/first"
    rm -f "$work/reader"
    mkfifo "$work/reader"
    head -n 1 <"$work/reader" >"$work/first" &
    game_out=$work/reader start_game "$game"
    # The report's first line comes once the display is built, with its final window.
    for _ in $(seq $((limit * 10))); do
        [ -s "$work/first" ] && break
        kill -0 "$pid" 2>/dev/null || failo "the game ended before its first line"
        sleep 0.1
    done
    [ "$(cat "$work/first")" = "World : Sky World" ] ||
        failo "the reader's line is \"$(cat "$work/first")\", not the report's first"
    find_window "$limit"
    focus_window
    sleep 0.2
    hold "${unbound[*]}" 0.5
    escape_ends_it 2
    echo "ok: reader-gone: the reader took \"World : Sky World\" and left; Escape ended the game with status 0"
}

stalled() {
    local fifo=$work/lines rw rd filled line dropped=''
    mkfifo "$fifo"
    exec {rw}<>"$fifo"
    filled=$(fill "$rw")
    [ "${filled:-0}" -gt 0 ] || fail "stalled: could not fill the FIFO"
    exec {rd}<"$fifo"
    game_out=$fifo start_game "$game"
    exec {rw}>&-
    step="stalled, the FIFO full"
    wait_sky "$limit"
    find_window 1
    focus_window
    hold "${unbound[*]}" 0.5
    wait_sky "$limit"
    step=stalled
    # Read again: the filling, then what the game says next.
    head -c "$filled" <&"$rd" >/dev/null
    held=a
    xdotool keydown a
    IFS= read -r -t "$limit" line <&"$rd" || true
    [[ "$line" =~ ^"Game Warning : "([0-9]+)" lines dropped"$ ]] && dropped=${BASH_REMATCH[1]}
    [ "${dropped:-0}" -ge 3 ] ||
        failo "once read again, the first line is \"$line\", not \"Game Warning : N lines dropped\" with N at least the report's 3 lines"
    IFS= read -r -t "$limit" line <&"$rd" || true
    [ "$line" = "$invalid" ] || failo "the line after the count is \"$line\", not \"$invalid\""
    xdotool keyup a
    held=
    # Full again, with keys held: Escape still ends the game at once.
    exec {rw}>"$fifo"
    filled=$(fill "$rw")
    step="stalled, the FIFO full again"
    hold "${unbound[*]}" 0.5
    escape_ends_it 1
    exec {rw}>&- {rd}<&-
    echo "ok: stalled: the sky showed; read again: \"Game Warning : $dropped lines dropped\"; full again, Escape ended the game"
}

full_device() {
    game_out=/dev/full start_game "$game"
    wait_sky "$limit"
    find_window 1
    focus_window
    hold "${unbound[*]}" 0.5
    escape_ends_it 2
    echo "ok: full-device: played on /dev/full; Escape ended the game with status 0"
}

fifo_pictures() {
    local dir=$work/session owner key file line level=() robot=() expected=() lines=()
    rm -rf "$dir"
    mkdir -p "$dir"
    cp -r images "$dir/images"
    while read -r owner key file; do
        rm "$dir/images/$file"
        mkfifo "$dir/images/$file"
        line="$owner : Surface $key non chargee. Erreur :Couldn't open images/$file: not a regular file"
        if [ "$owner" = WorldBuilder ]; then level+=("$line"); else robot+=("$line"); fi
    done < <("$tools/pictures")
    [ $((${#level[@]} * ${#robot[@]})) -gt 0 ] || fail "$tools/pictures listed no picture of the level or the robot"
    rm "$dir/images/tervask-icon-48.png"
    mkfifo "$dir/images/tervask-icon-48.png"
    mapfile -t report <<<"$REPORT"
    # The level's pictures, then each player's, then the report.
    expected=("${level[@]}" "${robot[@]}" "${robot[@]}" "${report[@]}")
    game_dir=$dir
    start_game "$game"
    wait_window "$limit"
    focus_window
    escape_ends_it 2
    game_dir=
    mapfile -t lines <"$game_out"
    [ "${lines[*]}" = "${expected[*]}" ] ||
        failo "expected ${#expected[@]} lines, each picture's failure line and the report"
    echo "ok: fifo-pictures: $((${#expected[@]} - 3)) failure lines, the window, Escape ended the game"
}

started=$(date +%s)
for case in "${cases[@]}"; do
    : >"$game_out"
    : >"$game_err"
    step=$case
    case $case in
        reader-gone) reader_gone ;;
        stalled) stalled ;;
        full-device) full_device ;;
        fifo-pictures) fifo_pictures ;;
        *) fail "no case $case: the cases are ${every[*]}" ;;
    esac
    step=
done
echo "PASS: ${#cases[@]} cases in $(($(date +%s) - started)) s"

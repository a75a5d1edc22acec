#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Nothing outside the game stops it. The real game, with its standard output:
#   reader-gone  a pipe whose reader exits after the first line: a held unbound key, then a held
#                Escape ends it with status 0 (it is not killed at its next line);
#   stalled      a FIFO already full, that nobody reads: the sky shows while unbound keys are held;
#                once the FIFO is read again the next line is preceded by "Game Warning : N lines
#                dropped"; filled up again, a held Escape still ends the game within a second;
#   full-device  /dev/full: it plays, and a held Escape ends it with status 0;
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
# shellcheck disable=SC2034 # read by the eval of start_redirected
game=$(readlink -f "$1")
tools=$2
shift 2
x_session
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(reader-gone stalled full-device fifo-pictures)
limit=${OUTSIDE_LIMIT:-10}
# Keys that no map binds: each held one is a "Game Warning : Invalid Input" line every frame.
unbound=(a b c e f h i j k l)
invalid="Game Warning : Invalid Input"

# Starts the game as start_game does, its standard output redirected by the given command (a word of
# bash: `>file`, `> >(cmd)`), in the folder game_dir (default: here).
start_redirected() {
    (
        close_guard
        cd "${game_dir:-.}"
        export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
        unset SDL_VIDEODRIVER SDL_RENDER_SCALE_QUALITY
        eval "exec \"\$game\" $1 2>\"\$game_err\""
    ) &
    pid=$!
}

# The game's window, given the keyboard, within the limit; with no report to wait for.
find_window() {
    window=
    for _ in $(seq $((limit * 10))); do
        kill -0 "$pid" 2>/dev/null || failo "$1: the game ended before its window showed"
        window=$(xdotool search --onlyvisible --name '^Tervask$' 2>/dev/null | tail -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || failo "$1: no window titled Tervask within $limit s"
    focus_window
}

# The colour "R G B" of one pixel of the screen, which is the window: no window manager moves it.
pixel() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "1x1+$1+$2" +repage -depth 8 \
        -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}

# Waits for open sky between the logo and the upper clouds, clearly blue; a game that is held up
# before its first frame shows a black window.
wait_sky() {
    local colour='' r b deadline=$((SECONDS + limit))
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$pid" 2>/dev/null || failo "$1: the game ended by itself"
        colour=$(pixel 640 200) || true
        read -r r _ b <<<"$colour"
        [ $((b - r)) -ge 45 ] && [ "$b" -ge 180 ] && return 0
        sleep 0.5
    done
    failo "$1: no sky at (640, 200) within $limit s, only ($colour)"
}

# Holds the unbound keys together for the given seconds.
hold_unbound() {
    held="${unbound[*]}"
    xdotool keydown "${unbound[@]}"
    sleep "$1"
    xdotool keyup "${unbound[@]}"
    held=
}

# The game must still be running, then end with status 0 within the given seconds of a held Escape.
escape_ends_it() {
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; failo "$1: the game ended by itself"; }
    held=Escape
    xdotool keydown Escape
    for _ in $(seq $(($2 * 20))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    xdotool keyup Escape 2>/dev/null || true
    held=
    kill -0 "$pid" 2>/dev/null && failo "$1: the game was still running $2 s after a held Escape"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || failo "$1: exit status $status after a held Escape, not 0"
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
    start_redirected "> >(head -n 1 >\"\$work/first\")"
    find_window reader-gone
    for _ in $(seq $((limit * 10))); do
        [ -s "$work/first" ] && break
        sleep 0.1
    done
    [ "$(cat "$work/first")" = "World : Sky World" ] ||
        failo "reader-gone: the reader's line is \"$(cat "$work/first")\", not the report's first"
    sleep 0.2
    hold_unbound 0.5
    escape_ends_it reader-gone 2
    echo "ok: reader-gone: the reader took \"World : Sky World\" and left; Escape ended the game with status 0"
}

stalled() {
    local fifo=$work/lines rw rd filled line dropped=''
    mkfifo "$fifo"
    exec {rw}<>"$fifo"
    filled=$(fill "$rw")
    [ "${filled:-0}" -gt 0 ] || fail "stalled: could not fill the FIFO"
    exec {rd}<"$fifo"
    start_redirected ">\"$fifo\""
    find_window stalled
    exec {rw}>&-
    hold_unbound 0.5
    wait_sky "stalled, the FIFO full"
    # Read again: the filling, then what the game says next.
    head -c "$filled" <&"$rd" >/dev/null
    held=a
    xdotool keydown a
    IFS= read -r -t "$limit" line <&"$rd" || true
    [[ "$line" =~ ^"Game Warning : "([0-9]+)" lines dropped"$ ]] && dropped=${BASH_REMATCH[1]}
    [ "${dropped:-0}" -ge 3 ] ||
        failo "stalled: once read again, the first line is \"$line\", not \"Game Warning : N lines dropped\" with N at least the report's 3 lines"
    IFS= read -r -t "$limit" line <&"$rd" || true
    [ "$line" = "$invalid" ] || failo "stalled: the line after the count is \"$line\", not \"$invalid\""
    xdotool keyup a
    held=
    # Full again, with keys held: Escape still ends the game at once.
    exec {rw}>"$fifo"
    filled=$(fill "$rw")
    hold_unbound 0.5
    escape_ends_it "stalled, the FIFO full again" 1
    exec {rw}>&- {rd}<&-
    echo "ok: stalled: the sky showed; read again: \"Game Warning : $dropped lines dropped\"; full again, Escape ended the game"
}

full_device() {
    start_redirected ">/dev/full"
    find_window full-device
    hold_unbound 0.5
    escape_ends_it full-device 2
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
    start_redirected ">\"\$game_out\""
    for _ in $(seq $((limit * 10))); do
        grep -Fxq "Player 2 ready !" "$game_out" && break
        kill -0 "$pid" 2>/dev/null || failo "fifo-pictures: the game ended before its report"
        sleep 0.1
    done
    grep -Fxq "Player 2 ready !" "$game_out" || failo "fifo-pictures: no start-up report within $limit s"
    find_window fifo-pictures
    escape_ends_it fifo-pictures 2
    game_dir=
    mapfile -t lines <"$game_out"
    [ "${lines[*]}" = "${expected[*]}" ] ||
        failo "fifo-pictures: expected ${#expected[@]} lines, each picture's failure line and the report"
    echo "ok: fifo-pictures: $((${#expected[@]} - 3)) failure lines, the window, Escape ended the game"
}

started=$(date +%s)
for case in "${cases[@]}"; do
    : >"$game_out"
    : >"$game_err"
    case $case in
        reader-gone) reader_gone ;;
        stalled) stalled ;;
        full-device) full_device ;;
        fifo-pictures) fifo_pictures ;;
        *) fail "no case $case" ;;
    esac
done
echo "PASS: ${#cases[@]} cases in $(($(date +%s) - started)) s"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The real game under valgrind's memcheck on a virtual X server, played with real key presses for at
# least a hundred frames and ended with Escape: no invalid access and no leak in the game's code.
# System libraries' own noise is suppressed by tests/valgrind.supp (never the game's code); any
# remaining error whose stacks reach the game's code fails the test.
#
# SDL loads some libraries itself and unloads them when it quits (SDL3, under sdl2-compat, does so
# with libX11): valgrind keeps what it knows of them (--keep-debuginfo), so that a loss inside one is
# still that library's, named and matched by its rule, and not an unnamed frame above the game's call.
#
# SDL draws with its software renderer here: the GL drivers run so slowly under valgrind (seconds a
# frame) that a hundred frames would take minutes. The game's code is the same either way.
#   bash memcheck.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
# MEMCHECK_LIMIT sets the seconds the play may take to reach its frames (default 45).
set -euo pipefail
# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
[ -x "$1" ] || fail "no game executable at $1"
[ -f tests/valgrind.supp ] || fail "run from the repository root: no tests/valgrind.supp here"
limit=${MEMCHECK_LIMIT:-45}
# Valgrind cannot run a program built with AddressSanitizer, which checks the same things its own way:
# the suite registers this check in the unsanitized trees only; by hand, it skips, and never passes.
grep -q __asan_init "$1" && skip "$1 is built with AddressSanitizer; memcheck runs on an unsanitized build"
need valgrind
x_session

game=$(readlink -f "$1")
root=$PWD
show_output() {
    echo "--- game's standard output (last lines):" >&2
    tail -n 20 "$game_out" >&2 || true
    echo "--- valgrind's log:" >&2
    cat "$work/valgrind.log" >&2 || true
}
started=$(date +%s)
elapsed() { echo $(($(date +%s) - started)); }

start_game env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=99 \
    --num-callers=40 --keep-debuginfo=yes --suppressions="$root/tests/valgrind.supp" \
    --xml=yes --xml-file="$work/errors.%p.xml" --log-file="$work/valgrind.log" "$game"
# Valgrind writes one report per process (%p): a child the game forks without exec finishes a report
# of its own, which must neither stand in for the game's nor add its errors to them.
report_file=$work/errors.$pid.xml
wait_window 45
focus_window
echo "started under valgrind in $(elapsed) s"

# An unbound key held all along makes the game warn once per frame: the warnings count the frames.
frames() { grep -c "^Game Warning : Invalid Input$" "$game_out" || true; }
tap() { # keys held together for a moment, long enough for a few slow frames, while the game runs
    kill -0 "$pid" 2>/dev/null || { show_output; fail "the game ended while being played"; }
    xdotool keydown "$@"
    sleep 0.3
    xdotool keyup "$@"
    sleep 0.1
}
held=w
xdotool keydown w
script_started=$(date +%s)
while [ "$(frames)" -lt 150 ] && [ $(($(date +%s) - script_started)) -lt "$limit" ]; do
    tap d
    tap space
    tap space d
    tap g
    tap q
    tap s
    tap Left
    tap KP_Enter
    tap Right KP_Enter
    tap KP_0
    tap Right
    tap Down
done
xdotool keyup w
held=
played=$(frames)
[ "$played" -ge 100 ] || { show_output; fail "only $played frames were played in $(($(date +%s) - script_started)) s"; }

# Escape held until the game is gone: under valgrind a frame can outlast a short press.
held=Escape
xdotool keydown Escape
wait_exit 30
xdotool keyup Escape
held=
echo "played $played frames; ended with status $status after $(elapsed) s"
# Valgrind finishes its report when the program it runs ends: a report left running means that the
# program escaped it (an exec, which valgrind does not follow) or that valgrind itself died.
grep -q "<state>FINISHED</state>" "$report_file" 2>/dev/null || { show_output; fail "valgrind wrote no finished report"; }

# Every error valgrind kept (suppressed ones are not listed), with the frames that belong to the game.
verdict=0
report=$(awk -v game="$game" -v src="$root/src/" '
    function field(tag, v) {
        v = $0
        sub(".*<" tag ">", "", v)
        sub("</" tag ">.*", "", v)
        gsub(/&lt;/, "<", v); gsub(/&gt;/, ">", v); gsub(/&apos;/, "\047", v); gsub(/&quot;/, "\"", v)
        gsub(/&amp;/, "\\&", v)
        return v
    }
    /<error>/ { inside = 1; kind = ""; what = ""; frames = ""; ours = 0; next }
    /<\/error>/ {
        inside = 0
        # Possible and indirect leaks are shown but are not errors here; the definite ones are.
        if (kind ~ /^Leak_(PossiblyLost|IndirectlyLost|StillReachable)$/) next
        if (ours) { printf "%s: %s\n%s", kind, what, frames; found++ }
        else others++
        next
    }
    !inside { next }
    /<kind>/ { kind = field("kind") }
    /<text>|<what>/ { if (what == "") what = field($0 ~ /<text>/ ? "text" : "what") }
    /<auxwhat>/ { frames = frames "  " field("auxwhat") "\n" }
    /<obj>/ { obj = field("obj"); if (obj == game) ours = 1 }
    /<fn>/ { fn = field("fn") }
    /<dir>/ { dir = field("dir"); if (index(dir "/", src) == 1) ours = 1 }
    /<file>/ { file = field("file") }
    /<line>/ { line = field("line") }
    /<\/frame>/ {
        frames = frames "    " (fn == "" ? "???" : fn) (file == "" ? "" : " (" file ":" line ")") (obj == game ? "  [game]" : "") "\n"
        obj = fn = dir = file = line = ""
    }
    END {
        printf "%d error(s) in the game'"'"'s code, %d in system libraries only\n", found, others
        exit found > 0
    }' "$report_file") || verdict=$?
echo "$report"
[ "$verdict" -eq 0 ] || fail "memcheck found errors in the game's code (above)"
# 99 is valgrind's own status for errors; here they can only be system libraries' (listed above).
[ "$status" -eq 0 ] || [ "$status" -eq 99 ] || { show_output; fail "the game ended with status $status"; }
echo "PASS"

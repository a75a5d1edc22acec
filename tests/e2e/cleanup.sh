#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The end-to-end checks leave nothing behind, however they end: window.sh is run on a stand-in game
# that dies at start, and on one that hangs at start while the check is ended by a signal (TERM, INT,
# HUP, and KILL, which no shell can trap), signals sent to the check itself, which runs its X server
# (x_session in tests/lib/session.sh). After each run no process of it is left (the virtual X server, the
# watchdog, the game) and its temporary folders are gone. The game that hangs
# is also played by one that ignores TERM and leaves a child that ignores it too, which only the
# session's KILL, after TERM, can end.
#   bash cleanup.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [CASE...]
# CASEs (default: all of them, in this order): dies, then SIGNAL-GAME for TERM-hangs, INT-hangs,
# HUP-hangs, KILL-hangs, TERM-deaf and KILL-deaf (tests/selftest/cleanup.sh runs one at a time).
set -euo pipefail
# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -ge 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [CASE...]"
tools=$2
all_cases="dies TERM-hangs INT-hangs HUP-hangs KILL-hangs TERM-deaf KILL-deaf"
shift 2
cases=("$@")
[ ${#cases[@]} -gt 0 ] || read -ra cases <<<"$all_cases"
for run_case in "${cases[@]}"; do
    [[ " $all_cases " == *" $run_case "* ]] || fail "no case $run_case: the cases are $all_cases"
done
wanted() { [[ " ${cases[*]} " == *" $1 "* ]]; }
[ -x "$tools/xclose" ] || fail "no xclose tool in $tools"
need Xvfb xauth xdotool
check=$(dirname "$0")/window.sh

printf '#!/bin/sh\necho "stand-in game: cannot start" >&2\nexit 3\n' >"$work/dies"
printf '#!/bin/sh\nexec sleep 600\n' >"$work/hangs"
printf '#!/bin/sh\ntrap "" TERM\nsleep 600 &\nwait\n' >"$work/deaf"
chmod +x "$work/dies" "$work/hangs" "$work/deaf"

# Every process of a run carries the run's mark in its environment, inherited from the check: lists
# the number and name of each one still running (zombies have ended; only their parent has not
# collected them yet).
run_processes() {
    local files file pids=()
    files=$(grep -lzx "TERVASK_CLEANUP_RUN=$1" /proc/[0-9]*/environ 2>/dev/null) || true
    for file in $files; do
        file=${file#/proc/}
        pids+=("${file%/environ}")
    done
    [ ${#pids[@]} -gt 0 ] || return 0
    ps -o pid=,stat=,comm= -p "$(IFS=,; echo "${pids[*]}")" | awk '$2 !~ /^Z/ { print $1, $3 }' || true
}
run_names() { run_processes "$1" | awk '{ print $2 }'; }

# Whatever a run left, this check removes before it ends.
marks=()
on_exit() {
    local mark left
    for mark in "${marks[@]}"; do
        left=$(run_processes "$mark" | awk '{ print $1 }')
        # shellcheck disable=SC2086 # one argument per process
        [ -z "$left" ] || kill -KILL $left 2>/dev/null || true
    done
}

# Starts window.sh on the given stand-in game in the background, as run mark, with its own TMPDIR.
start_run() {
    mark=$1-$$
    marks+=("$mark")
    mkdir "$work/tmp-$mark"
    # A shell without job control starts background commands with SIGINT ignored: give it back.
    env --default-signal=INT TERVASK_CLEANUP_RUN="$mark" TMPDIR="$work/tmp-$mark" \
        bash "$check" "$work/$2" "$tools" >"$work/out-$mark" 2>&1 &
    run=$!
}

# Fails unless nothing of the run is left within a few seconds.
expect_nothing_left() {
    local what=$1 left=
    for _ in $(seq 50); do
        left=$(run_names "$mark")
        [ -n "$left" ] || break
        sleep 0.1
    done
    [ -z "$left" ] || fail "$what: still running 5 s later: ${left//$'\n'/ }"
    [ -z "$(ls -A "$work/tmp-$mark")" ] ||
        fail "$what: temporary files left: $(find "$work/tmp-$mark" -mindepth 1 -maxdepth 1 -printf '%f ')"
}

# The game dies at start: the check fails, saying why, and takes everything down with it.
if wanted dies; then
    start_run dies dies
    status=0
    wait "$run" || status=$?
    [ "$status" -ne 0 ] || fail "window.sh passed with a game that dies at start"
    grep -q "the game ended before its report" "$work/out-$mark" ||
        { cat "$work/out-$mark" >&2; fail "window.sh did not say that the game ended at start"; }
    grep -q "stand-in game: cannot start" "$work/out-$mark" ||
        { cat "$work/out-$mark" >&2; fail "window.sh did not show what the game printed"; }
    expect_nothing_left "game dying at start"
    echo "game dying at start: the check failed and left nothing"
fi

# The game hangs at start and the check is ended from outside.
for run_case in "${cases[@]}"; do
    [ "$run_case" != dies ] || continue
    IFS=- read -r signal game <<<"$run_case"
    start_run "$signal-$game" "$game"
    for _ in $(seq 100); do
        names=$(run_names "$mark")
        grep -qx Xvfb <<<"$names" && grep -qx sleep <<<"$names" && break
        sleep 0.1
    done
    grep -qx Xvfb <<<"$names" || { cat "$work/out-$mark" >&2; fail "SIG$signal: no X server started"; }
    grep -qx sleep <<<"$names" || { cat "$work/out-$mark" >&2; fail "SIG$signal: the game never started"; }
    kill -"$signal" "$run"
    status=0
    wait "$run" 2>/dev/null || status=$?
    expect_nothing_left "SIG$signal while the game ($game) hangs at start"
    echo "SIG$signal while the game ($game) hangs at start: ended with status $status and left nothing"
done
echo "PASS"

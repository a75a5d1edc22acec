#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/faults.sh refuses, each at its first session, a game that stops once a picture is missing,
# one that ends with a status other than 0, one that prints a line too many, one that prints its
# failure line once for a robot picture, one whose failure line lacks SDL's reason, one whose report
# lacks a character; a list of pictures naming one the game does not load, and a game that loads
# whole pictures where one is cut short. The bad games are the real one behind a wrapper, and the
# check is given a pictures tool that lists one picture (or none), so that each case costs a session
# or two. The real game passing is the suite's own e2e_faults run, not repeated here.
#   bash tests/selftest/faults.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
game=$(readlink -f "$1")
check=$(readlink -f "$(dirname "$0")/../e2e/faults.sh")
root=$PWD

# What it is given before any session.
: >"$work/not-executable"
expect_failure "three arguments" "usage: " bash "$check" "$game" "$2" extra
expect_failure "a game that is not executable" "no game executable at" bash "$check" "$work/not-executable" "$2"
expect_failure "a run away from the repository root" "no images/ here" env -C "$work" bash "$check" "$game" "$2"

# A level picture and a robot picture of the game's own list.
level=$("$2/pictures" | grep -m 1 '^WorldBuilder ') || fail "$2/pictures listed no level picture"
robot=$("$2/pictures" | grep -m 1 '^AnimationBuilder ') || fail "$2/pictures listed no robot picture"
read -r _ _ level_file <<<"$level"
read -r _ robot_key robot_file <<<"$robot"
robot_line="AnimationBuilder : Surface $robot_key non chargee. Erreur :"

# The pictures the check is told of (none, or one line of the pictures tool), what the wrapper does
# around the real game (GAME), and the words of the check's refusal.
cases=(
    "~exec \"\$GAME\"~listed no picture"
    "$level~{ \"\$GAME\" & } | sed -u '/^Player 2 ready !\$/q'~missing $level_file: the game ended on its own"
    "$level~\"\$GAME\"; exit 1~exit status 1 after Escape, not 0"
    "$level~\"\$GAME\"; s=\$?; echo 'Game over, one line too many'; exit \$s~missing $level_file: 5 lines, expected 1 failure line(s) and the report"
    "$robot~\"\$GAME\" | sed -u '2{/non chargee/d}'~missing $robot_file: 4 lines, expected 2 failure line(s) and the report"
    "$robot~\"\$GAME\" | sed -u '2s/Erreur :.*/Erreur :/'~missing $robot_file: line 2 is \"$robot_line\", expected \"$robot_line\" and SDL's error"
    "$level~\"\$GAME\" | sed -u 's/^Player 1 ready !\$/Player 1 ready/'~missing $level_file: line 3 is \"Player 1 ready\", not \"Player 1 ready !\""
    "WorldBuilder icon tervask-icon-48.png~exec \"\$GAME\"~missing tervask-icon-48.png: 3 lines, expected 1 failure line(s) and the report"
    "$level~[ \"\$(wc -c <images/Robot/robot_stand.png)\" -gt 100 ] || cd '$root'; exec \"\$GAME\"~cut Robot/robot_stand.png: 3 lines, expected 2 failure line(s) and the report"
)
mkdir "$work/tools"
for entry in "${cases[@]}"; do
    printf '#!/bin/sh\nprintf "%%s" "%s"\n' "${entry%%~*}" >"$work/tools/pictures"
    chmod +x "$work/tools/pictures"
    expect_wrapped_failures "$check" "$game" "$work/tools" "${entry#*~}"
done
echo "PASS"

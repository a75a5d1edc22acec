#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/memcheck.sh refuses a game that leaks a block in its own code, one that reads a byte past
# a block, one that ends while it is played, one that plays too few frames, one that ends with a status
# wrong but not valgrind's 99, and one that escapes valgrind, leaving its report unfinished after a
# child of its own has finished one; it never passes a game it cannot judge. The real game passing is
# the suite's own e2e_memcheck run, not repeated here.
#
# The faults in the game's code are made by tervask_memory_fault, the game with a fault of its own
# (tests/programs/memory_fault.cpp). The check is given that executable, so it counts the frames in it
# as the game's: the leak's stack has no other mark (no frame of it is in src/), the overread's is
# called from src/ too. The others are the real game behind a wrapper: valgrind then runs the
# wrapper's shell, and the game it starts runs natively, so that these cost a play, not a run of the
# game under valgrind.
#   bash tests/selftest/memcheck.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
check=$(readlink -f "$(dirname "$0")/../e2e/memcheck.sh")
game=$(readlink -f "$1")
faulty=$(readlink -f "$2/tervask_memory_fault")
[ -x "$faulty" ] || fail "no tervask_memory_fault in $2"

# What it is given before anything runs.
printf '#!/bin/sh\n# __asan_init\n' >"$work/asan"
chmod +x "$work/asan"
: >"$work/not-executable"
expect_failure "one argument" "usage: " bash "$check" "$game"
expect_failure "a game that is not executable" "no game executable at" bash "$check" "$work/not-executable" "$2"
expect_failure "a sanitized game" "is built with AddressSanitizer" bash "$check" "$work/asan" "$2"
expect_failure "a run away from the repository root" "no tests/valgrind.supp here" \
    env -C "$work" bash "$check" "$game" "$2"
need valgrind Xvfb xauth xdotool

# The fault of the game's code, and what the check's list of errors must show of it, beside the fault's
# own frame marked as the game's.
faults=(
    "leak|Leak_DefinitelyLost: 16 bytes in 1 blocks are definitely lost"
    "overread|InvalidRead: Invalid read of size 1"
)
for entry in "${faults[@]}"; do
    IFS='|' read -r fault shown <<<"$entry"
    TERVASK_MEMORY_FAULT=$fault expect_failure "$fault" "memcheck found errors in the game's code" \
        bash "$check" "$faulty" "$2"
    if ! grep -Fq "$shown" "$work/check.out" || ! grep -Eq " \(memory_fault\.cpp:[0-9]+\)  \[game\]$" "$work/check.out"; then
        cat "$work/check.out" >&2
        fail "$fault: the check's list lacks \"$shown\" in the game's code"
    fi
done

# The seconds the play may take (MEMCHECK_LIMIT), then what the wrapper does around the real game
# (GAME) and the words of the check's refusal. In the second, the check is given no time to play, and
# the game has counted 99 frames, one too few: lines of its own before the game's, whose own count
# is dropped.
warning="Game Warning : Invalid Input"
wrapped=(
    "45 timeout 2.5 \"\$GAME\"~the game ended while being played"
    "0 yes '$warning' | head -n 99; \"\$GAME\" | grep --line-buffered -vx '$warning'~only 99 frames were played in 0 s"
    "45 \"\$GAME\"; exit 98~the game ended with status 98"
    "45 ( : ); exec \"\$GAME\"~valgrind wrote no finished report"
)
for entry in "${wrapped[@]}"; do
    MEMCHECK_LIMIT=${entry%% *} expect_wrapped_failures "$check" "$game" "$2" "${entry#* }"
done
echo "PASS"

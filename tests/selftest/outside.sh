#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/outside.sh can fail: a table of stand-ins around the real game, one for each assertion of
# each case (a first line that is not the report's, a count of dropped lines one below the bound, a line
# after it that is not the warning, a game that ends before Escape or before its report, one line too
# many beside FIFO pictures), its arguments and the folder it runs from; then, for each case, what the
# game once did, and the check must fail, saying which case and why:
#   a game killed by SIGPIPE once its reader is gone (its status 141 comes out after Escape);
#   a game held up while a line waits for its reader (stopped, so no frame is drawn);
#   a game that gives up when a write fails (its status is 1);
#   a game that opens a picture as a file whatever it is (it waits on the FIFO, before its window).
#   bash tests/selftest/outside.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
game=$(readlink -f "$1")
tools=$(readlink -f "$2")
check=$(dirname "$0")/../e2e/outside.sh

# Its lines go through a reader of its own, which dies when it cannot write one.
cat >"$work/sigpipe" <<EOF
#!/bin/bash
"$game" | while IFS= read -r line; do printf '%s\n' "\$line" || exit 141; done
EOF
# Its lines go through a reader of its own, which stops the game while it writes one.
cat >"$work/blocks" <<EOF
#!/bin/bash
fifo=\$(mktemp -u "$work/lines.XXXXXX")
mkfifo "\$fifo"
"$game" >"\$fifo" &
game=\$!
while IFS= read -r line; do
    kill -STOP "\$game"
    printf '%s\n' "\$line"
    kill -CONT "\$game"
done <"\$fifo"
rm -f "\$fifo"
wait "\$game"
EOF
# Its lines go through cat, and it fails when cat does.
cat >"$work/gives-up" <<EOF
#!/bin/bash
set -o pipefail
"$game" | cat
EOF
# It reads one of its pictures as a file before it starts.
cat >"$work/waits" <<EOF
#!/bin/bash
cat images/nuage.png >/dev/null
exec "$game"
EOF
chmod +x "$work/sigpipe" "$work/blocks" "$work/gives-up" "$work/waits"

# The rows: OUTSIDE_LIMIT, the case, the words of the refusal, and the stand-in's shell body around
# the real game (GAME): one for each assertion of the check, past its bound on the side it refuses.
rows=(
    "10~reader-gone~reader-gone: the game ended before its first line~exit 0"
    "10~reader-gone~reader-gone: the reader's line is \"Player 1 ready !\", not the report's first~echo 'Player 1 ready !'; exec \"\$GAME\""
    "10~reader-gone~reader-gone: the game ended by itself~\"\$GAME\" & until xdotool search --onlyvisible --name '^Tervask\$' >/dev/null 2>&1; do sleep 0.1; done; sleep 0.3; kill \$!; wait"
    "10~stalled~stalled: once read again, the first line is \"Game Warning : 2 lines dropped\"~\"\$GAME\" >/dev/null & printf 'Game Warning : 2 lines dropped\nGame Warning : Invalid Input\n'; wait"
    "10~stalled~stalled: the line after the count is \"Player 1 hit Player 2 !\"~\"\$GAME\" >/dev/null & printf 'Game Warning : 3 lines dropped\nPlayer 1 hit Player 2 !\n'; wait"
    "10~full-device~full-device: the game ended by itself~exit 0"
    "10~fifo-pictures~fifo-pictures: the game ended before its report~exit 0"
    "10~fifo-pictures~fifo-pictures: expected 37 lines, each picture's failure line and the report~\"\$GAME\"; echo 'Player 2 ready !'"
)
for row in "${rows[@]}"; do
    IFS='~' read -r limit case words body <<<"$row"
    printf '#!/bin/sh\n%s\n' "$body" >"$work/stand-in"
    chmod +x "$work/stand-in"
    GAME=$game OUTSIDE_LIMIT=$limit expect_failure "$case, a game that runs: $body" "$words" \
        bash "$check" "$work/stand-in" "$tools" "$case"
done

# The arguments and the folder it runs from; a tools folder whose picture list has no robot.
expect_failure "one argument" "usage: " bash "$check" "$game"
expect_failure "no game" "no game executable at $work/none" bash "$check" "$work/none" "$tools"
expect_failure "run elsewhere" "run from the repository root" env -C "$work" bash "$(readlink -f "$check")" "$game" "$tools"
# It names every case it runs by default.
expect_failure "a case it has not" "no case reader-lost: the cases are reader-gone stalled full-device fifo-pictures" bash "$check" "$game" "$tools" reader-lost
mkdir "$work/tools"
printf '#!/bin/sh\n"%s/pictures" | grep ^WorldBuilder\n' "$tools" >"$work/tools/pictures"
chmod +x "$work/tools/pictures"
expect_failure "a list of pictures without the robot's" "$work/tools/pictures listed no picture of the level or the robot" \
    bash "$check" "$game" "$work/tools" fifo-pictures

expect_failure "a game killed by SIGPIPE" "reader-gone: exit status 141 after Escape, not 0" \
    bash "$check" "$work/sigpipe" "$tools" reader-gone
OUTSIDE_LIMIT=2 expect_failure "a game held up by its output" "stalled, the FIFO full: no sky" \
    bash "$check" "$work/blocks" "$tools" stalled
expect_failure "a game that gives up on a write error" "full-device: exit status 1 after Escape, not 0" \
    bash "$check" "$work/gives-up" "$tools" full-device
OUTSIDE_LIMIT=2 expect_failure "a game that waits on a FIFO picture" "fifo-pictures: no start-up report within 2 s" \
    bash "$check" "$work/waits" "$tools" fifo-pictures
echo "PASS"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/outside.sh can fail: each of its cases is run on a stand-in that wraps the real game and
# brings back, for that case, what the game once did, and must fail, saying which case and why:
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

expect_failure "a game killed by SIGPIPE" "reader-gone: exit status 141 after Escape, not 0" \
    bash "$check" "$work/sigpipe" "$tools" reader-gone
OUTSIDE_LIMIT=3 expect_failure "a game held up by its output" "stalled, the FIFO full: no sky" \
    bash "$check" "$work/blocks" "$tools" stalled
expect_failure "a game that gives up on a write error" "full-device: exit status 1 after Escape, not 0" \
    bash "$check" "$work/gives-up" "$tools" full-device
OUTSIDE_LIMIT=2 expect_failure "a game that waits on a FIFO picture" "fifo-pictures: no start-up report within 2 s" \
    bash "$check" "$work/waits" "$tools" fifo-pictures
echo "PASS"

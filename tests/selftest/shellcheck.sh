#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/shellcheck.sh fails on a tree with one faulty script, wherever it hides: a *.sh, a *.sh.in, a
# file that only its #! line marks as a shell script (bash, dash, sh with an option), a file sourced by
# another; and on a tree with no script at all. A clean tree passes, counting its scripts, and so does
# one whose faulty scripts are in a build folder or .git; outside a checkout, or without shellcheck,
# it skips.
#   bash tests/selftest/shellcheck.sh
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
check=$(dirname "$0")/../shellcheck.sh
need shellcheck

# A clean tree: a script that sources a library beside it, and a file that is no script at all.
clean() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/tools/lib"
    cat >"$work/tree/tools/run.sh" <<'END'
#!/usr/bin/env bash
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"
say hello
END
    cat >"$work/tree/tools/lib/common.sh" <<'END'
# shellcheck shell=bash
say() { echo "$1"; }
END
    cat >"$work/tree/notes.txt" <<'END'
a text that is no script: $x `y`
END
}
clean
expect_success "a clean tree" bash "$check" "$work/tree"
# Both of its scripts, and the text left alone.
grep -Fxq "2 shell scripts pass shellcheck" "$work/check.out" || fail "a clean tree: not \"2 shell scripts pass shellcheck\""
# Nothing under a build folder or .git is looked at.
mkdir -p "$work/tree/build-asan" "$work/tree/.git/hooks"
printf '#!/bin/sh\ncd %s\n' "\$1" | tee "$work/tree/build-asan/run.sh" >"$work/tree/.git/hooks/pre-commit"
expect_success "faulty scripts in a build folder and in .git" bash "$check" "$work/tree"

# Where the fault is, and the fault: a negated command that set -e never sees (SC2251), an unquoted
# expansion (SC2086), a useless cat (SC2002, style), a variable the library never sets (SC2154), a cd
# whose failure goes unnoticed (SC2164) in a script whose name starts like a build folder's.
faults=(
    "tools/build.sh~#!/bin/sh\ncd \$1\n~SC2164"
    "tools/extra.sh~#!/usr/bin/env bash\nset -e\n! grep -q x /etc/hostname\necho finished\n~SC2251"
    "packaging/launcher.sh.in~#!/bin/sh\nhere=\$(dirname \"\$0\")/@DIR@\nexec \$here/game\n~SC2086"
    "tools/ci-run~#!/usr/bin/env bash\ncat /etc/hostname | wc -l\n~SC2002"
    "tools/lib/common.sh~# shellcheck shell=bash\nsay() { echo \"\$greeting \$1\"; }\n~SC2154"
    "tools/hook~#!/bin/dash\ncd \$1\n~SC2164"
    "tools/strict~#!/bin/sh -e\ncd \$1\n~SC2086"
)
for entry in "${faults[@]}"; do
    IFS='~' read -r file text code <<<"$entry"
    clean
    mkdir -p "$(dirname "$work/tree/$file")"
    printf '%b' "$text" >"$work/tree/$file"
    expect_failure "$code in $file" "$code" bash "$check" "$work/tree"
    grep -Fq "In ./$file line" "$work/check.out" || { cat "$work/check.out" >&2; fail "$file: not named"; }
done

# No script at all; outside a checkout, or without shellcheck, it skips.
rm -rf "$work/tree"
mkdir -p "$work/tree/docs"
echo "a text" >"$work/tree/docs/notes.txt"
expect_failure "a tree without scripts" "no shell scripts under" bash "$check" "$work/tree"
mkdir -p "$work/copy/tests/lib" "$work/bin"
cp "$check" "$work/copy/tests/"
cp "$(dirname "$0")/../lib/verdict.sh" "$work/copy/tests/lib/"
expect_failure "outside a git checkout" "skipped: not a git checkout of the project" bash "$work/copy/tests/shellcheck.sh"
ln -s "$(command -v dirname)" "$work/bin/dirname"
expect_failure "without shellcheck" "skipped: missing shellcheck" env PATH="$work/bin" "$BASH" "$check" "$work/tree"
echo "PASS"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/shellcheck.sh fails on a tree with one faulty script, wherever it hides: a *.sh, a *.sh.in, a
# file that only its #! line marks as a shell script, a file sourced by another; a clean tree passes.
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

# Where the fault is, and the fault: a negated command that set -e never sees (SC2251), an unquoted
# expansion (SC2086), a useless cat (SC2002, style), a variable the library never sets (SC2154), a cd
# whose failure goes unnoticed (SC2164) in a script whose name starts like a build folder's.
faults=(
    "tools/build.sh~#!/bin/sh\ncd \$1\n~SC2164"
    "tools/extra.sh~#!/usr/bin/env bash\nset -e\n! grep -q x /etc/hostname\necho finished\n~SC2251"
    "packaging/launcher.sh.in~#!/bin/sh\nhere=\$(dirname \"\$0\")/@DIR@\nexec \$here/game\n~SC2086"
    "tools/ci-run~#!/usr/bin/env bash\ncat /etc/hostname | wc -l\n~SC2002"
    "tools/lib/common.sh~# shellcheck shell=bash\nsay() { echo \"\$greeting \$1\"; }\n~SC2154"
)
for entry in "${faults[@]}"; do
    IFS='~' read -r file text code <<<"$entry"
    clean
    mkdir -p "$(dirname "$work/tree/$file")"
    printf '%b' "$text" >"$work/tree/$file"
    expect_failure "$code in $file" "$code" bash "$check" "$work/tree"
    grep -Fq "In ./$file line" "$work/check.out" || { cat "$work/check.out" >&2; fail "$file: not named"; }
done
echo "PASS"

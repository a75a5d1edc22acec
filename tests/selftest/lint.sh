#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The checks of the committed files fail on a tree spoilt in one place: tests/format.sh on a source
# that does not follow .clang-format, tests/reuse.sh on a file that states no licence, tests/news.sh on
# a NEWS.md the changelog does not make. Each runs in a small checkout of its own, which passes
# before it is spoilt.
#   bash tests/selftest/lint.sh
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
root=$(readlink -f "$(dirname "$0")/../..")
need_checkout "$root"
need git

# tree: a fresh checkout holding the check scripts, the libraries and the given files of the project.
tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/tests" "$work/tree/src" "$work/tree/bench" "$work/tree/tools"
    cp -r "$root/tests/lib" "$root/tests/format.sh" "$root/tests/reuse.sh" "$root/tests/news.sh" "$work/tree/tests/"
    local file
    for file in "$@"; do
        mkdir -p "$work/tree/$(dirname "$file")"
        cp -r "$root/$file" "$work/tree/$file"
    done
    git -C "$work/tree" init -q
}

# The check, what it is given, the spoiling (shell code run in the tree) and the words of its refusal.
# shellcheck disable=SC2016 # shell code, run in the tree
rows=(
    'format~.clang-format src/Geometry.h~echo "int  spoilt ;" >>src/Geometry.h~code should be clang-formatted'
    'reuse~LICENSES/Zlib.txt src/Geometry.h~echo "int unlicensed;" >src/unlicensed.h~not compliant'
    'news~tools/news.sh packaging/changelog NEWS.md~echo "- An item the changelog lacks." >>NEWS.md~NEWS.md is not packaging/changelog'"'"'s'
)
for row in "${rows[@]}"; do
    IFS='~' read -r check files spoiling words <<<"$row"
    read -ra files <<<"$files"
    tree "${files[@]}"
    (cd "$work/tree" && expect_success "$check on its files as they are" bash "tests/$check.sh")
    (cd "$work/tree" && eval "$spoiling")
    (cd "$work/tree" && expect_failure "$check, after $spoiling" "$words" bash "tests/$check.sh")
done
echo "PASS"

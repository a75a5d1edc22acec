#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Every C++ source of the game, its tests, its benchmarks and its tools follows the project's
# .clang-format, as clang-format 14 reads it (other versions format some constructs differently).
# Skipped (status 77) outside a git checkout of the project, as in a distribution's build of a source
# release, and without clang-format 14: the layout of the code is the developers' concern, not a
# packager's.
set -euo pipefail
# shellcheck source=lib/verdict.sh
source "$(dirname "$0")/lib/verdict.sh"
cd "$(dirname "$0")/.."
major=14
need_checkout .
need clang-format
found=$(clang-format --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
[ "$found" = "$major" ] || skip "clang-format $found, not $major, which the tree is formatted with"
mapfile -t files < <(find src tests bench tools -name '*.h' -o -name '*.cpp' | sort)
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files follow .clang-format"

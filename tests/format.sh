#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Every C++ source of the game, its tests, its benchmarks and its tools follows the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (tools/deps.sh test installs it)" >&2; exit 1; }
mapfile -t files < <(find src tests bench tools -name '*.h' -o -name '*.cpp' | sort)
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files follow .clang-format"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The tree states every file's licence and copyright (`reuse lint`). Skipped (status 77) outside a git
# checkout of the project: there reuse would also read what is not the project's, a build folder or a
# distribution's packaging; and without reuse.
set -euo pipefail
cd "$(dirname "$0")/.."
skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ] || skip "not a git checkout of the project"
command -v reuse >/dev/null || skip "reuse is missing (tools/deps.sh test installs it)"
reuse lint

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The tree states every file's licence and copyright (`reuse lint`). Skipped (status 77) outside a git
# checkout of the project: there reuse would also read what is not the project's, a build folder or a
# distribution's packaging; and without reuse.
set -euo pipefail
# shellcheck source=lib/verdict.sh
source "$(dirname "$0")/lib/verdict.sh"
cd "$(dirname "$0")/.."
need_checkout .
need reuse
reuse lint

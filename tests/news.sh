#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The committed NEWS.md is what tools/news.sh makes from packaging/changelog, the one place a release
# is described.
#   bash tests/news.sh    (from the repository root)
set -euo pipefail
# shellcheck source=lib/verdict.sh
source "$(dirname "$0")/lib/verdict.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tools/news.sh "$work/made.md"
cmp -s NEWS.md "$work/made.md" || { diff -u NEWS.md "$work/made.md" >&2 || true; fail "NEWS.md is not packaging/changelog's: run tools/news.sh"; }
echo "PASS: NEWS.md is packaging/changelog's"

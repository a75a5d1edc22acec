#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Renders the drawings of the developer documentation from their Graphviz sources in this folder:
# every docs/*.dot becomes the .svg beside it. The SVGs are kept in the repository, so reading the
# documentation never needs these tools.
#
# Needs: dot (Debian package graphviz) and the DejaVu Sans font (fonts-dejavu-core);
# tools/deps.sh art installs them.
#
# Usage: bash docs/render.sh   (from any directory)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"
command -v dot >/dev/null || { echo "render.sh: dot not found (apt install graphviz)" >&2; exit 1; }

for source in *.dot; do
    dot -Tsvg "$source" -o "${source%.dot}.svg"
    echo "  docs/${source%.dot}.svg"
done

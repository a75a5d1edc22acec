#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Draws the frame-data sheet anew from the robot's frame tables: docs/animations.png (every animation
# frame by frame, with its body and attack boxes) and docs/frame-data.md (lengths, attack frames,
# distances, side jumps). Run it after changing an animation, and commit both files with the change.
#   tools/frame-sheet.sh            writes docs/animations.png and docs/frame-data.md
#   tools/frame-sheet.sh --check    only says whether they still match the tables
# TERVASK_JOBS sets the build's parallelism (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh play
build=build/tools
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVASK_TESTS=OFF -DTERVASK_BENCH=OFF \
    -DTERVASK_TOOLS=ON >/dev/null
cmake --build "$build" --target tervask_frame_sheet -j"${TERVASK_JOBS:-$(nproc)}" >/dev/null
"$build/tools/tervask_frame_sheet" "$@"

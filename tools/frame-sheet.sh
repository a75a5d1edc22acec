#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Draws the frame-data sheet anew from the robot's frame tables: docs/animations.png (every animation
# frame by frame, with its body and attack boxes) and docs/frame-data.md (lengths, attack frames,
# passes, distances, side jumps, what to tune), and writes the generated sections of
# docs/architecture.md (counts, key codes, seats and the worked tables, played on the game). Run it
# after changing an animation, a binding, a level or a rule, and commit the three files with the change.
#   tools/frame-sheet.sh            writes docs/animations.png, docs/frame-data.md, docs/architecture.md
#   tools/frame-sheet.sh --check    only says whether they still match the game
# TERVASK_JOBS sets the build's parallelism (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh play
build=build/tools
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVASK_TESTS=OFF -DTERVASK_BENCH=OFF \
    -DTERVASK_TOOLS=ON >/dev/null
cmake --build "$build" --target tervask_frame_sheet tervask_map_numbers -j"${TERVASK_JOBS:-$(nproc)}" >/dev/null
status=0
"$build/tools/tervask_frame_sheet" "$@" || status=$?
# The map's tool builds the game before its main, on the offscreen driver: no window, no X server.
SDL_VIDEODRIVER=offscreen "$build/tools/tervask_map_numbers" "$@" | grep -v '^World : \|ready !$' || status=1
exit "$status"

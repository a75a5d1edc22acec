#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Installs what is missing, builds the game and starts it. TERVASK_JOBS sets the build's parallelism
# (default: every processor).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh play
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVASK_TESTS=OFF -DTERVASK_BENCH=OFF >/dev/null
cmake --build build/play --target tervask -j"${TERVASK_JOBS:-$(nproc)}"
# The game finds its pictures under images/, relative to where it runs.
exec ./build/play/tervask

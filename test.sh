#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Installs what is missing, builds everything and runs every test: once in a plain build with warnings
# as errors, once under AddressSanitizer and UndefinedBehaviorSanitizer, and once more built by Clang
# (warnings as errors too, and with libstdc++'s debug mode, which catches invalidated iterators inside
# the standard library, where ASan does not look), so that the code stays clean and correct under both
# compilers. The three builds are the presets of CMakePresets.json (build/test, build/asan,
# build/clang); the sanitizers' options are the asan test preset's. TERVASK_JOBS sets the parallelism
# (default: every processor). Which checks a build runs is decided where they are registered
# (tests/checks.cmake): the checks of scripts, packaging and committed files run in the plain build only.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
jobs=${TERVASK_JOBS:-$(nproc)}

# Runs every check of a preset's build folder. tools/deps.sh has installed every tool and this is a git
# checkout, so every check applies: one that skips (ctest's "Skipped") fails the run.
# The run's log is kept beside the build folder, not in it: the install check holds the build folder to
# what an install may write there while the checks run.
run_checks() {
    local dir=build/$1 log=build/$1-checks.log
    ctest --preset "$1" -j"$jobs" | tee "$log"
    if grep -F '(Skipped)' "$log"; then
        grep -h '^skipped: ' "$dir/Testing/Temporary/LastTest.log" >&2 || true
        echo "test.sh: checks skipped in $dir: every check must run here" >&2
        exit 1
    fi
}

for preset in test asan clang; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    run_checks "$preset"
done

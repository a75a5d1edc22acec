#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Installs what is missing, builds everything and runs every test: once in a plain build with warnings
# as errors, once under AddressSanitizer and UndefinedBehaviorSanitizer, and once more built by Clang
# (warnings as errors too), so that the code stays clean and correct under both compilers.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
jobs=$(nproc)

# Runs every check of a build folder. tools/deps.sh has installed every tool and this is a git
# checkout, so every check applies: one that skips (ctest's "Skipped") fails the run.
run_checks() {
    (cd "$1" && ctest --output-on-failure -j"$jobs") | tee "$1/checks.log"
    if grep -F '(Skipped)' "$1/checks.log"; then
        grep -h '^skipped: ' "$1/Testing/Temporary/LastTest.log" >&2 || true
        echo "test.sh: checks skipped in $1: every check must run here" >&2
        exit 1
    fi
}

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVASK_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
run_checks build/test

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DTERVASK_WERROR=ON -DTERVASK_SANITIZE=ON \
    -DTERVASK_BENCH=OFF >/dev/null
cmake --build build/asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_checks build/asan
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

CC=clang CXX=clang++ cmake -S . -B build/clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVASK_WERROR=ON >/dev/null
cmake --build build/clang -j"$jobs"
run_checks build/clang

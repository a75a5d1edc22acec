#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Installs what is missing, builds everything and runs every test: once in a plain build with warnings
# as errors, once under AddressSanitizer and UndefinedBehaviorSanitizer, and once more built by Clang
# (warnings as errors too) with libstdc++'s debug mode, which catches invalidated iterators inside the
# standard library, where ASan does not look; so that the code stays clean and correct under both
# compilers.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
jobs=$(nproc)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVASK_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs")

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DTERVASK_WERROR=ON -DTERVASK_SANITIZE=ON \
    -DTERVASK_BENCH=OFF >/dev/null
cmake --build build/asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/asan && ctest --output-on-failure -j"$jobs")
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

# The debug mode costs the optimised Clang build a few seconds where the sanitizer build would take
# half a minute more; it builds no benchmark (the plain build does).
CC=clang CXX=clang++ cmake -S . -B build/clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVASK_WERROR=ON \
    -DTERVASK_DEBUG_STL=ON >/dev/null
cmake --build build/clang -j"$jobs"
(cd build/clang && ctest --output-on-failure -j"$jobs")

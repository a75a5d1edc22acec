#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Fuzzes the frame afresh for a while, starting from the seed corpus, which it only reads: new inputs go
# to a temporary corpus, removed at the end; an input that breaks a rule is kept in FINDINGS.
# Usage: tests/fuzz/fuzz.sh FUZZ_FRAME SECONDS SEEDS FINDINGS [libFuzzer options...], from the
# repository root (where the pictures are). Inputs of up to 600 frames from the start, unless told
# otherwise: longer games reach more of the level than the seeds alone.
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: $0 FUZZ_FRAME SECONDS SEEDS FINDINGS [libFuzzer options...]" >&2; exit 2; }
fuzzer=$1 seconds=$2 seeds=$3 findings=$4
shift 4
corpus=$(mktemp -d "${TMPDIR:-/tmp}/tervask-fuzz-XXXXXX")
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$findings"
# Offscreen, with the system libraries' own leaks suppressed, unless the caller chose otherwise.
here=$(cd "$(dirname "$0")" && pwd)
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../lsan.supp:print_suppressions=0}"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 -artifact_prefix="$findings/" -max_len=1200 -len_control=0 \
    "$@" "$corpus" "$seeds" || status=$?
if [ "$status" -ne 0 ]; then
    echo "fuzz.sh: the fuzzer stopped with status $status; the input it found is in $findings/" >&2
fi
exit "$status"

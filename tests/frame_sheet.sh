#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The committed frame-data sheet, docs/animations.png and docs/frame-data.md, is what today's frame
# tables make. Then the check itself is shown to catch a stale table and a stale picture, and to let
# through a picture whose colours are a few levels off, as another renderer's filtering would be.
#   bash tests/frame_sheet.sh <tervask_frame_sheet>     from the repository root
set -euo pipefail
sheet=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect <pass|fail> <what> <dir>: runs the check on dir; a failure must name the command to run.
expect() {
    local want=$1 what=$2 dir=$3 out status=0
    out=$("$sheet" --check "$dir" 2>&1) || status=$?
    if [ "$want" = pass ] && [ "$status" -ne 0 ]; then
        echo "FAIL: $what: the check refused it:"; echo "$out"; failures=$((failures + 1))
    elif [ "$want" = fail ] && { [ "$status" -eq 0 ] || ! grep -q 'run tools/frame-sheet.sh' <<<"$out"; }; then
        echo "FAIL: $what: the check did not refuse it, naming tools/frame-sheet.sh:"; echo "$out"
        failures=$((failures + 1))
    else
        echo "ok: $what"; [ "$want" = pass ] || echo "    $out"
    fi
}

# case_dir <name>: a copy of the committed sheet in its own folder, for one case to spoil.
case_dir() {
    mkdir "$scratch/$1"
    cp docs/animations.png docs/frame-data.md "$scratch/$1/"
    echo "$scratch/$1"
}

expect pass "the committed sheet" docs

dir=$(case_dir table)
sed -i 's/^| Right Move | 6 |/| Right Move | 7 |/' "$dir/frame-data.md"
expect fail "a table with one row out of date" "$dir"

dir=$(case_dir picture)
convert "$dir/animations.png" -fill '#00ff00' -draw 'rectangle 300,300,305,305' "$dir/animations.png"
expect fail "a picture with a few pixels out of date" "$dir"

dir=$(case_dir missing)
rm "$dir/animations.png"
expect fail "no picture" "$dir"

dir=$(case_dir shaded)
convert "$dir/animations.png" -channel RGB -evaluate subtract 5% +channel "$dir/animations.png"
expect pass "a picture a few levels darker everywhere" "$dir"

[ "$failures" -eq 0 ]

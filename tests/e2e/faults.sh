#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# A missing or damaged picture never stops the game. With each of the game's pictures missing in
# turn, and with a picture cut short, the real game prints exactly the failure line of that picture's
# key (once for a level picture, once per player for a robot picture, each player loading its own),
# then its usual three-line report; it keeps running, and Escape still ends it with status 0.
#   bash faults.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
[ -x "$1" ] || fail "no game executable at $1"
[ -d images ] || fail "run from the repository root: no images/ here"
x_session

game=$(readlink -f "$1")
images=$PWD/images

# Who loads it, key and file under images/, for every picture the game needs: the builders' own
# tables, printed by the pictures tool.
mapfile -t pictures < <("$2/pictures")
[ "${#pictures[@]}" -gt 0 ] || fail "$2/pictures listed no picture"
mapfile -t report <<<"$REPORT"

# Plays one session in a folder whose images/ has the given fault, and checks all of it.
#   session how owner key file      (how: missing | cut)
session() {
    local how=$1 owner=$2 key=$3 file=$4
    local name="$how ${file}"
    local dir=$work/session
    rm -rf "$dir"
    mkdir -p "$dir"
    cp -r "$images" "$dir/images"
    if [ "$how" = missing ]; then
        rm "$dir/images/$file"
    else
        head -c 100 "$images/$file" >"$dir/images/$file"
    fi

    game_dir=$dir
    game_out=$dir/out
    game_err=$dir/err
    start_game "$game"
    wait_window 30
    # It runs on without the picture.
    sleep 0.3
    kill -0 "$pid" 2>/dev/null || failo "$name: the game ended on its own"
    focus_window
    end_with_escape 10

    # Exactly: the failure lines, then the report.
    local copies=1
    [ "$owner" = AnimationBuilder ] && copies=2
    local prefix="$owner : Surface $key non chargee. Erreur :"
    mapfile -t lines <"$dir/out"
    [ "${#lines[@]}" -eq $((copies + 3)) ] ||
        { failo "$name: ${#lines[@]} lines, expected $copies failure line(s) and the report"; }
    local i
    for ((i = 0; i < copies; i++)); do
        # SDL's own error text follows the colon; it must be there, whatever its words.
        [[ "${lines[i]}" == "$prefix"?* ]] ||
            { failo "$name: line $((i + 1)) is \"${lines[i]}\", expected \"$prefix\" and SDL's error"; }
    done
    for ((i = 0; i < 3; i++)); do
        [ "${lines[copies + i]}" = "${report[i]}" ] ||
            { failo "$name: line $((copies + i + 1)) is \"${lines[copies + i]}\", not \"${report[i]}\""; }
    done
    echo "ok: $name: ${lines[0]#"$owner : "}"
}

started=$(date +%s)
for entry in "${pictures[@]}"; do
    read -r owner key file <<<"$entry"
    session missing "$owner" "$key" "$file"
done
# Cut short: a PNG whose data ends early, and the JPEG with only the start of its header.
session cut AnimationBuilder stand Robot/robot_stand.png
session cut WorldBuilder skyBack skyBackground.jpg
echo "PASS: $((${#pictures[@]} + 2)) sessions in $(($(date +%s) - started)) s"

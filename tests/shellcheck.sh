#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Every shell script of the tree passes shellcheck, every remark at every severity: the *.sh and
# *.sh.in files, and any other file that starts with a shell's #! line. Sourced files are followed
# from the folder of the script that sources them. Build folders and .git are not looked at.
# Skipped (status 77) without shellcheck, and for the repository outside a git checkout of it, as in
# a distribution's build of a source release: the scripts' style is the developers' concern.
#   bash tests/shellcheck.sh [ROOT]    (ROOT: the tree to check, the repository by default)
set -euo pipefail
# shellcheck source=lib/verdict.sh
source "$(dirname "$0")/lib/verdict.sh"
if [ $# -eq 0 ]; then
    cd "$(dirname "$0")/.."
    need_checkout .
else
    cd "$1"
fi
need shellcheck

scripts=()
while IFS= read -r -d '' file; do
    case $file in
        *.sh | *.sh.in) scripts+=("$file") ;;
        *) head -n 1 "$file" | grep -aEq '^#!.*[/ ](ba|da)?sh( |$)' && scripts+=("$file") ;;
    esac
done < <(find . \( -name .git -o -type d -name 'build*' \) -prune -o -type f -print0 | sort -z)
[ ${#scripts[@]} -gt 0 ] || { echo "no shell scripts under $PWD" >&2; exit 1; }
shellcheck --external-sources --source-path=SCRIPTDIR --severity=style "${scripts[@]}"
echo "${#scripts[@]} shell scripts pass shellcheck"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Writes NEWS.md, the releases for people to read, from packaging/changelog, the one place a release
# is described: one section per entry, its version and date, its items as a list.
#   tools/news.sh [FILE [CHANGELOG]]    (FILE instead of NEWS.md, - for the standard output;
#                                        CHANGELOG instead of packaging/changelog)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-NEWS.md}
changelog=${2:-packaging/changelog}

news() {
    echo "<!-- Made from packaging/changelog by tools/news.sh: edit the changelog, then run it. -->"
    echo "# Tervask's releases"
    local line version="" items=""
    while IFS= read -r line; do
        case $line in
            "tervask ("*) version=${line#tervask (}; version=${version%%)*} ;;
            # An item, and its continuation lines indented under it.
            "  * "*) items+=$'\n'"- ${line#  \* }" ;;
            "    "*) items+=$'\n'"  ${line#"${line%%[! ]*}"}" ;;
            # The trailer: the entry's date as written (day, month's name, year), whatever its zone.
            " -- "*)
                if [ -z "$version" ] || [ -z "$items" ]; then
                    echo "news.sh: an entry without a version or items" >&2
                    return 1
                fi
                read -r _ day month year _ <<<"${line##*>  }"
                printf '\n## %s, %s\n%s\n' "$version" "$(date -u -d "$day $month $year" +%F)" "$items"
                version="" items="" ;;
        esac
    done <"$changelog"
}

if [ "$out" = - ]; then
    news
else
    news >"$out.part"
    mv "$out.part" "$out"
fi

# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The install step (cmake --install, cpack's) writes its manifest into the build tree, and a plain
# install the record of its DESTDIR beside it (install_destdir.txt, which the uninstall target reads).
# A check that installs or packs a build tree keeps what was there and puts it back when it ends:
#   keep_manifest BUILD_DIR      sets manifest and record (the files' paths) and saves them into $work
#   restore_manifest             puts them back, or removes those the check made
# Source it after $work is set.

# shellcheck shell=bash

keep_manifest() {
    manifest=$1/install_manifest.txt
    record=$1/install_destdir.txt
    local file
    for file in "$manifest" "$record"; do
        if [ -e "$file" ]; then cp -p "$file" "${work:?}/$(basename "$file").saved"; fi
    done
}

restore_manifest() {
    local file saved
    for file in "$manifest" "$record"; do
        saved=${work:?}/$(basename "$file").saved
        if [ -e "$saved" ]; then cp -p "$saved" "$file"; else rm -f "$file"; fi
    done
}

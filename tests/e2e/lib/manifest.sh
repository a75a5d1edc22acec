# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The install step (cmake --install, cpack's) writes its manifest into the build tree. A check that
# installs or packs a build tree keeps what was there and puts it back when it ends:
#   keep_manifest BUILD_DIR      sets manifest (the file's path) and saves it into $work
#   restore_manifest             puts it back, or removes the one the check made
# Source it after $work is set.

# shellcheck shell=bash

keep_manifest() {
    manifest=$1/install_manifest.txt
    if [ -e "$manifest" ]; then cp -p "$manifest" "${work:?}/manifest.saved"; fi
}

restore_manifest() {
    if [ -e "${work:?}/manifest.saved" ]; then cp -p "${work:?}/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
}

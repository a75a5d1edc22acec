# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The install layout a build tree is configured for (TERVASK_INSTALL_*DIR, GNUInstallDirs), as its
# configure step wrote it into install_layout.txt: the checks that install or pack the tree look for
# the files where that layout puts them, so that they pass for every layout a distribution configures.
#   read_layout BUILD_DIR     sets gamesdir, execdir, datadir, datarootdir, mandir (relative to the
#                             prefix) and licencedir (empty when the licence texts are not installed)
#   need_debian_layout        after read_layout: skips unless the layout is Debian's, the only one the
#                             .deb is built in (the launcher in games/, the game in lib/games/tervask/)
# Source it after lib/verdict.sh.

# shellcheck shell=bash
# shellcheck disable=SC2034 # read by the scripts that source this file

read_layout() {
    local file=$1/install_layout.txt key value
    [ -f "$file" ] || fail "no $file (configure the build tree again)"
    gamesdir='' execdir='' datadir='' datarootdir='' mandir='' licencedir=''
    while IFS='=' read -r key value; do
        case $key in
            gamesdir) gamesdir=$value ;;
            execdir) execdir=$value ;;
            datadir) datadir=$value ;;
            datarootdir) datarootdir=$value ;;
            mandir) mandir=$value ;;
            licencedir) licencedir=$value ;;
            *) fail "$file: unknown line $key=$value" ;;
        esac
    done <"$file"
    if [ -z "$gamesdir" ] || [ -z "$execdir" ] || [ -z "$datadir" ] || [ -z "$datarootdir" ] || [ -z "$mandir" ]; then
        fail "$file does not give every folder of the layout"
    fi
}

need_debian_layout() {
    [ "$gamesdir $execdir $datadir $datarootdir $mandir" = "games lib/games/tervask share/games/tervask share share/man" ] ||
        skip "the tree is configured for another layout than Debian's (the launcher in $gamesdir, the game in" \
            "$execdir, the pictures in $datadir), and the .deb is built in Debian's only"
}

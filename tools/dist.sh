#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Makes the source release of the last commit: build/dist/tervask-<version>.tar.gz and its .sha256.
# The tarball holds exactly the committed files under tervask-<version>/, plus SOURCE_DATE_EPOCH, the
# commit's date, which tools/package.sh and the build use when there is no git to ask; so a package
# built from the tarball equals the one built from the checkout. Every file is dated by the commit and
# gzip -n leaves out the name and time: the same commit always gives the same bytes.
#   tools/dist.sh [FOLDER]    (FOLDER instead of build/dist)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/dist}

git rev-parse --verify -q HEAD >/dev/null || { echo "dist.sh: not a git checkout" >&2; exit 1; }
version=$(git show HEAD:CMakeLists.txt | sed -n 's/^project(Tervask VERSION \([0-9.]*\).*/\1/p')
[ -n "$version" ] || { echo "dist.sh: no project version in CMakeLists.txt" >&2; exit 1; }
name=tervask-$version
date=$(git log -1 --format=%ct HEAD)

mkdir -p "$out"
# The modes come from tar.umask and the line ends are the committed ones, set here so that nobody's
# git configuration changes them: core.autocrlf=true (or an eol attribute of one's own) would give
# CRLF line ends.
git -c tar.umask=0022 -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null \
    archive --format=tar --prefix="$name/" \
    --add-virtual-file="$name/SOURCE_DATE_EPOCH:$date"$'\n' HEAD | gzip -9n >"$out/$name.tar.gz.part"
mv "$out/$name.tar.gz.part" "$out/$name.tar.gz"
(cd "$out" && sha256sum "$name.tar.gz" >"$name.tar.gz.sha256")
echo "$out/$name.tar.gz"

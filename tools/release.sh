#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Prepares the release of the last commit, as CONTRIBUTING.md's "Making a release" describes: checks
# that the version of CMakeLists.txt is the one of packaging/changelog's latest entry, of the Fedora
# spec and of the Flatpak manifest's archive, and that NEWS.md is the changelog's; makes the source
# release and its .sha256 (tools/dist.sh), with KEY a detached signature (.asc) of the tarball; tags
# the commit v<version>, an annotated tag whose message is the release's news, signed with KEY. Then
# it prints what to publish. It publishes nothing: pushing the tag and uploading the files is the
# maintainer's act.
#   tools/release.sh [-k KEY] [FOLDER]    (KEY: a gpg key's ID; FOLDER instead of build/dist)
set -euo pipefail
cd "$(dirname "$0")/.."
key=""
if [ "${1:-}" = -k ]; then
    [ $# -ge 2 ] || { echo "usage: $0 [-k KEY] [FOLDER]" >&2; exit 2; }
    key=$2
    shift 2
fi
[ $# -le 1 ] || { echo "usage: $0 [-k KEY] [FOLDER]" >&2; exit 2; }
out=${1:-build/dist}
refuse() {
    echo "release.sh: $*; nothing was made" >&2
    exit 1
}

git rev-parse --verify -q HEAD >/dev/null || refuse "not a git checkout"
# The release is the commit: what is not committed is not in it.
[ -z "$(git status --porcelain --untracked-files=no)" ] || refuse "uncommitted changes (commit or stash them)"
version=$(git show HEAD:CMakeLists.txt | sed -n 's/^project(Tervask VERSION \([0-9.]*\).*/\1/p')
[ -n "$version" ] || refuse "no project version in CMakeLists.txt"
entry=$(git show HEAD:packaging/changelog | sed -n '1s/^tervask (\([^)]*\)).*/\1/p')
[ "$entry" = "$version" ] ||
    refuse "packaging/changelog's latest entry is for ${entry:-no version}, CMakeLists.txt says $version"
spec=$(git show HEAD:packaging/tervask.spec | sed -n 's/^Version: *//p')
[ "$spec" = "$version" ] || refuse "packaging/tervask.spec is for ${spec:-no version}, CMakeLists.txt says $version"
manifest=packaging/io.github.tervask.Tervask.yml
git show "HEAD:$manifest" | grep -q "^ *url: .*/releases/download/v$version/tervask-$version\.tar\.gz$" ||
    refuse "$manifest does not fetch the release archive of $version"
news=$(tools/news.sh - <(git show HEAD:packaging/changelog))
[ "$news" = "$(git show HEAD:NEWS.md)" ] || refuse "NEWS.md is not packaging/changelog's: run tools/news.sh and commit"
tag=v$version
! git rev-parse --verify -q "refs/tags/$tag" >/dev/null || refuse "the tag $tag is there already"
if [ -n "$key" ]; then
    gpg --batch --list-secret-keys "$key" >/dev/null 2>&1 || refuse "gpg has no secret key $key"
fi

name=tervask-$version
tarball=$(tools/dist.sh "$out")
files=("$tarball" "$tarball.sha256")
if [ -n "$key" ]; then
    rm -f "$tarball.asc"
    gpg --batch --yes --local-user "$key" --armor --detach-sign --output "$tarball.asc" "$tarball"
    files+=("$tarball.asc")
fi
# The tag's message: the release's name and its news, the section of NEWS.md for this version.
message=$(printf 'Tervask %s\n\n' "$version"
    awk -v head="## $version, " 'index($0, head) == 1 { on = 1; next } /^## / { on = 0 } on' <<<"$news")
if [ -n "$key" ]; then
    git -c user.signingKey="$key" tag -s -m "$message" "$tag" HEAD
else
    git tag -a -m "$message" "$tag" HEAD
fi

echo "Prepared the release $version of commit $(git rev-parse --short HEAD), nothing published:"
echo "  tag $tag ($([ -n "$key" ] && echo "annotated, signed with $key" || echo "annotated, unsigned"))"
for file in "${files[@]}"; do
    echo "  $file"
done
echo "To publish it:"
echo "  git push origin $tag"
echo "  upload to the release page of $tag: $(for file in "${files[@]}"; do printf '%s ' "$(basename "$file")"; done)"
home=$(sed -n 's/^set(TERVASK_HOMEPAGE \(.*\))$/\1/p' packaging/CMakeLists.txt)
echo "Packagers then fetch $home/releases/download/$tag/$name.tar.gz (Source0 of packaging/tervask.spec)."

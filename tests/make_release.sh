#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The release procedure, tools/release.sh, in a scratch clone of the last commit whose git has
# core.autocrlf=true: there tools/dist.sh still gives the checkout's bytes; the release script makes
# the tarball, a .sha256 that checks, the annotated tag v<version> on the commit, and with a key (a
# throwaway one, in a gpg home of this check's own) a detached signature and a signed tag, both of
# which verify; it prints what to upload and pushes nothing. It refuses, making nothing, a second
# release of the same version, uncommitted changes, a changelog entry, a spec or a Flatpak manifest
# for another version, a NEWS.md that is not the changelog's and a key gpg does not have. Nothing is installed: exits 77 (skipped) when git or gpg is missing, or outside
# a git checkout.
#   bash tests/make_release.sh VERSION    (from the repository root)
set -euo pipefail
# shellcheck source=lib/verdict.sh
source "$(dirname "$0")/lib/verdict.sh"

[ $# -eq 1 ] || fail "usage: $0 VERSION"
version=$1
need_checkout .
need git gpg gpg-agent gpgconf sha256sum
work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
cleanup() {
    # The agent that signing started, and its sockets, go with the gpg home.
    if [ -d "$GNUPGHOME" ]; then
        gpgconf --kill gpg-agent 2>/dev/null || true
        gpgconf --remove-socketdir 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
name=tervask-$version
tag=v$version

tools/dist.sh "$work/checkout" >/dev/null
# The clone's only remote is a bare copy of this checkout, to see that nothing is pushed to it.
git clone -q --bare . "$work/origin.git"
git clone -q "$work/origin.git" "$work/clone"
# The checkout's own tags, if any, are not the release's.
for repo in "$work/origin.git" "$work/clone"; do
    git -C "$repo" tag -l | xargs -r git -C "$repo" tag -d >/dev/null
done
git -C "$work/clone" config core.autocrlf true
git -C "$work/clone" config user.name "Release Check"
git -C "$work/clone" config user.email "release-check@example.org"
clone=$work/clone

"$clone/tools/dist.sh" "$work/crlf" >/dev/null
cmp -s "$work/checkout/$name.tar.gz" "$work/crlf/$name.tar.gz" ||
    fail "with core.autocrlf=true tools/dist.sh gives other bytes than the checkout's"

# refuses WHY SAYING ARGS...: the release script fails, saying SAYING and that nothing was made, and
# makes no file and leaves the tag as it was.
refuses() {
    local why=$1 saying=$2 out before
    shift 2
    before=$(git -C "$clone" rev-parse -q --verify "refs/tags/$tag" || true)
    if out=$("$clone/tools/release.sh" "$@" "$work/refused" 2>&1); then
        fail "release.sh prepares a release with $why"
    fi
    { grep -qF "$saying" <<<"$out" && grep -q 'nothing was made' <<<"$out"; } ||
        fail "release.sh with $why does not say \"$saying\" and that nothing was made: $out"
    [ ! -e "$work/refused" ] || fail "release.sh with $why makes files: $(ls "$work/refused")"
    [ "$(git -C "$clone" rev-parse -q --verify "refs/tags/$tag" || true)" = "$before" ] ||
        fail "release.sh with $why changes the tag $tag"
    echo "ok: refuses $why: $out"
}

# released DIR: the files of an unsigned release in DIR, and the annotated tag on the last commit.
released() {
    cmp -s "$work/checkout/$name.tar.gz" "$1/$name.tar.gz" || fail "the release's tarball is not tools/dist.sh's"
    (cd "$1" && sha256sum --quiet -c "$name.tar.gz.sha256") || fail "the release's .sha256 does not check"
    [ "$(git -C "$clone" cat-file -t "refs/tags/$tag")" = tag ] || fail "$tag is not an annotated tag"
    [ "$(git -C "$clone" rev-parse "$tag^{commit}")" = "$(git -C "$clone" rev-parse HEAD)" ] ||
        fail "$tag is not on the last commit"
    git -C "$clone" cat-file tag "$tag" | grep -qx "Tervask $version" || fail "$tag's message does not name the release"
    [ -z "$(git -C "$work/origin.git" tag -l)" ] || fail "release.sh pushed: the remote has $(git -C "$work/origin.git" tag -l)"
}

# Without a key.
"$clone/tools/release.sh" "$work/plain" >"$work/plain.log" 2>&1 || { cat "$work/plain.log" >&2; fail "release.sh failed"; }
released "$work/plain"
[ "$(find "$work/plain" -type f | wc -l)" -eq 2 ] || fail "an unsigned release is more than the tarball and its .sha256"
! git -C "$clone" cat-file tag "$tag" | grep -q 'BEGIN PGP SIGNATURE' || fail "$tag is signed without a key"
for file in "$name.tar.gz" "$name.tar.gz.sha256" "git push origin $tag" "nothing published"; do
    grep -qF "$file" "$work/plain.log" || fail "release.sh does not print \"$file\""
done
cat "$work/plain.log"
refuses "a tag that is there already" "the tag $tag is there already"

git -C "$clone" tag -d "$tag" >/dev/null
echo "# a change" >>"$clone/README.md"
refuses "uncommitted changes" "uncommitted changes"
git -C "$clone" checkout -q README.md
# Each a commit of its own, then taken back: what it changes (a file and a sed script) and the refusal.
commits=(
    "a changelog entry for another version~packaging/changelog~1s/($version)/($version.1)/~latest entry is for $version.1"
    "a spec for another version~packaging/tervask.spec~s/^Version: .*/Version: $version.1/~packaging/tervask.spec is for $version.1"
    "a manifest for another version~packaging/io.github.tervask.Tervask.yml~s|/v$version/tervask-$version.tar|/v$version.1/tervask-$version.1.tar|~does not fetch the release archive of $version"
    "a NEWS.md that is not the changelog's~NEWS.md~\$a - An item the changelog lacks.~NEWS.md is not packaging/changelog's"
)
for entry in "${commits[@]}"; do
    IFS='~' read -r why file script saying <<<"$entry"
    sed -i "$script" "$clone/$file"
    git -C "$clone" -c core.safecrlf=false commit -q -am "$why"
    refuses "$why" "$saying"
    git -C "$clone" reset -q --hard HEAD~1
done
mkdir -m 700 "$GNUPGHOME"
refuses "a key gpg does not have" "no secret key nobody@example.org" -k nobody@example.org

# With a key.
gpg --batch --passphrase '' --quick-generate-key "Release Check <release-check@example.org>" ed25519 sign never \
    >/dev/null 2>&1 || fail "gpg cannot make a key"
key=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
"$clone/tools/release.sh" -k "$key" "$work/signed" >"$work/signed.log" 2>&1 ||
    { cat "$work/signed.log" >&2; fail "release.sh -k failed"; }
released "$work/signed"
gpg --batch --verify "$work/signed/$name.tar.gz.asc" "$work/signed/$name.tar.gz" >/dev/null 2>&1 ||
    fail "the tarball's signature does not verify"
echo "spoilt" >"$work/spoilt"
! gpg --batch --verify "$work/signed/$name.tar.gz.asc" "$work/spoilt" >/dev/null 2>&1 ||
    fail "the tarball's signature verifies another file"
git -C "$clone" tag -v "$tag" >/dev/null 2>&1 || fail "the signed tag $tag does not verify"
grep -qF "$name.tar.gz.asc" "$work/signed.log" || fail "release.sh -k does not print the signature's file"
cat "$work/signed.log"
echo "PASS"

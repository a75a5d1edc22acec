#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/rpm.sh's verdict, given the artefacts of its build (tests/rpm.sh VERSION DIR), fails on each
# kind of bad artefact, one assertion after the other: a spec for another version or for none, a
# spec whose SDL, built with or required, is not the build's, a build that asks for none, a spec
# whose License leaves out a licence of the tree or names one it has no text of, no package or two,
# a package of another release, a package whose licence files are one text short or one too many, a
# package that does not mark README.md or NEWS.md as a document, a build log where %check does not
# validate the menu entry or the metainfo (or not as Fedora does), rpmlint's output with an error, a
# file packaged twice, or that checked no package or no spec; the good artefacts pass. The stand-ins
# are small, made here (packages of a few empty files from a spec of a few lines, the tree's spec
# and CMakeLists.txt), so no build of the game is needed.
#   bash tests/selftest/rpm.sh
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
root=$(dirname "$0")/../..
need_checkout "$root"
check=$(readlink -f "$(dirname "$0")/../rpm.sh")
need rpm rpmbuild
version=$(sed -n 's/^project(Tervask VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

# The tree's licence texts, by name.
mapfile -t licences < <(cd "$root/LICENSES" && ls -- *.txt)
# The stand-in packages: the licence texts as the game's package has them, and README.md and NEWS.md
# each as a document or as a plain file of the game's data (rpm takes whatever lies in the documents'
# folder for a document).
cat >"$work/stand-in.spec" <<'END'
Name: tervask
Version: %{standin_version}
Release: %{standin_release}
Summary: A stand-in
License: Zlib
BuildArch: noarch
%description
Made by a self-test.
%install
mkdir -p %{buildroot}%{_datadir}/licenses/tervask %{buildroot}%{_docdir}/tervask
for text in %{standin_licences}; do touch %{buildroot}%{_datadir}/licenses/tervask/$text; done
mkdir -p %{buildroot}%{_datadir}/tervask
touch %{buildroot}%{_docdir}/tervask/README.md %{buildroot}%{_docdir}/tervask/NEWS.md
touch %{buildroot}%{_datadir}/tervask/README.md %{buildroot}%{_datadir}/tervask/NEWS.md
%define _unpackaged_files_terminate_build 0
%files
%license %{_datadir}/licenses/tervask/
%{standin_readme}/README.md
%{standin_news}/NEWS.md
END
# build NAME RELEASE README NEWS: the stand-in package of release RELEASE, as $work/NAME.rpm, README.md
# and NEWS.md from the folders README and NEWS (marked %doc, or not).
build() {
    HOME=$work rpmbuild -bb --quiet --define "_topdir $work/rpmbuild" --define "_tmppath $work" \
        --define "standin_version $version" --define "standin_release $2" \
        --define "standin_readme $3" --define "standin_news $4" --define "standin_licences ${licences[*]}" \
        "$work/stand-in.spec" >"$work/rpmbuild.log" 2>&1 ||
        { cat "$work/rpmbuild.log" >&2; fail "rpmbuild cannot build the stand-in"; }
    mv "$work/rpmbuild/RPMS/noarch/tervask-$version-$2.noarch.rpm" "$work/$1.rpm"
    rm -rf "$work/rpmbuild"
}
doc='%doc %{_docdir}/tervask'
data='%{_datadir}/tervask'
build good 1.fc42 "$doc" "$doc"
build release 2.fc42 "$doc" "$doc"
build no-readme 1.fc42 "$data" "$doc"
build no-news 1.fc42 "$doc" "$data"

# good DIR: the artefacts of a good build, laid out as tests/rpm.sh judges them.
buildroot=/build/rpmbuild/BUILDROOT/tervask-$version-1.fc42.x86_64
good() {
    rm -rf "$1"
    mkdir -p "$1/source/packaging" "$1/source/LICENSES" "$1/RPMS/noarch"
    cp "$root/packaging/tervask.spec" "$1/source/packaging/"
    cp "$root/CMakeLists.txt" "$1/source/"
    (cd "$1/source/LICENSES" && touch "${licences[@]}")
    cp "$work/good.rpm" "$1/RPMS/noarch/tervask-$version-1.fc42.noarch.rpm"
    printf '%s\n' "+ desktop-file-validate $buildroot/usr/share/applications/io.github.tervask.Tervask.desktop" \
        "+ appstream-util validate-relax --nonet $buildroot/usr/share/metainfo/io.github.tervask.Tervask.metainfo.xml" \
        "$buildroot/usr/share/metainfo/io.github.tervask.Tervask.metainfo.xml: OK" >"$1/build.log"
    printf '%s\n' 'tervask.noarch: W: unstripped-binary-or-object /usr/libexec/tervask/tervask' \
        ' 1 packages and 1 specfiles checked; 0 errors, 1 warnings, 0 badness; has taken 0.2 s' >"$1/rpmlint.log"
}
dir=$work/artefacts
good "$dir"
expect_success "the good artefacts" bash "$check" "$version" "$dir"
expect_failure "three arguments" "usage:" bash "$check" "$version" "$dir" "$dir"

# spoil_NAME: the good artefacts in $dir, spoilt in one place.
spec=$dir/source/packaging/tervask.spec
spoil_version() { sed -i "s/^Version: .*/Version:        $version.1/" "$spec"; }
spoil_no-version() { sed -i '/^Version:/d' "$spec"; }
spoil_build-sdl() { sed -i 's/^\(BuildRequires: *pkgconfig(sdl2) >= \).*/\12.0.20/' "$spec"; }
spoil_run-sdl() { sed -i 's/^\(Requires: *SDL2%{?_isa} >= \).*/\12.0.20/' "$spec"; }
spoil_licence-unnamed() { sed -i 's/^\(License: .*\) AND CC0-1.0/\1/' "$spec"; }
spoil_licence-named() { sed -i 's/^License: .*/& AND MIT/' "$spec"; }
spoil_no-minimum() { sed -i '/^set(TERVASK_SDL_MINIMUM /d' "$dir/source/CMakeLists.txt"; }
spoil_no-package() { rm "$dir/RPMS/noarch/"*.rpm; }
spoil_two-packages() { cp "$work/good.rpm" "$dir/RPMS/noarch/tervask-debugsource-$version-1.fc42.noarch.rpm"; }
spoil_release() { mv "$work/release.rpm" "$dir/RPMS/noarch/tervask-$version-2.fc42.noarch.rpm" && rm "$dir/RPMS/noarch/tervask-$version-1.fc42.noarch.rpm"; }
spoil_licence-more() { sed -i 's/^\(License: .*\) AND CC0-1.0/\1/' "$spec" && rm "$dir/source/LICENSES/CC0-1.0.txt"; }
spoil_licence-short() { sed -i 's/^License: .*/& AND MIT/' "$spec" && touch "$dir/source/LICENSES/MIT.txt"; }
spoil_no-readme() { cp "$work/no-readme.rpm" "$dir/RPMS/noarch/tervask-$version-1.fc42.noarch.rpm"; }
spoil_no-news() { cp "$work/no-news.rpm" "$dir/RPMS/noarch/tervask-$version-1.fc42.noarch.rpm"; }
spoil_no-desktop-check() { sed -i '/^+ desktop-file-validate/d' "$dir/build.log"; }
spoil_no-metainfo-check() { sed -i '/^+ appstream-util/s/validate-relax --nonet/validate-relax/' "$dir/build.log"; }
spoil_lint() { sed -i "$1" "$dir/rpmlint.log"; }
spoil_error() { spoil_lint '1i tervask.noarch: E: zero-length /usr/share/doc/tervask/NEWS.md'; }
spoil_duplicate() { spoil_lint '1i tervask.noarch: W: files-duplicate /usr/share/tervask/images/tervask-icon-48.png'; }
spoil_no-rpm-checked() { spoil_lint 's/ 1 packages/ 0 packages/'; }
spoil_no-spec-checked() { spoil_lint 's/ 1 specfiles/ 0 specfiles/'; }

# Each row: the spoilt artefacts and what the check must say.
cases=(
    "version|packaging/tervask.spec is for version $version.1, the project is $version"
    "no-version|packaging/tervask.spec is for version none"
    "build-sdl|packaging/tervask.spec asks for SDL 2.0.20 and 2.0.22"
    "run-sdl|packaging/tervask.spec asks for SDL 2.0.20 and 2.0.22"
    "licence-unnamed|packaging/tervask.spec's License names Bitstream-Vera CC-BY-4.0 Zlib, the tree's licences are"
    "licence-named|packaging/tervask.spec's License names Bitstream-Vera CC-BY-4.0 CC0-1.0 MIT Zlib, the tree's"
    "no-minimum|the build for none (TERVASK_SDL_MINIMUM)"
    "no-package|rpmbuild made 0 packages, not one"
    "two-packages|rpmbuild made 2 packages, not one"
    "release|the package is tervask-$version-2.fc42.noarch.rpm, not tervask-$version-1"
    "licence-short|the package's licence files are not the texts under LICENSES/: ${licences[*]}"
    "licence-more|the package's licence files are not the texts under LICENSES/: ${licences[*]}"
    "no-readme|the package does not mark README.md as a document"
    "no-news|the package does not mark NEWS.md as a document"
    "no-desktop-check|%check did not run desktop-file-validate on the installed file"
    "no-metainfo-check|%check did not run appstream-util on the installed file"
    "error|rpmlint finds an error or a duplicate file"
    "duplicate|rpmlint finds an error or a duplicate file"
    "no-rpm-checked|rpmlint finds an error or a duplicate file"
    "no-spec-checked|rpmlint finds an error or a duplicate file"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name message <<<"$entry"
    good "$dir"
    "spoil_$name"
    expect_failure "$name" "$message" bash "$check" "$version" "$dir"
done
echo "PASS"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Fedora's build of the source release: packaging/tervask.spec, its Version the project's, its SDL
# the one the build asks for and its License the tree's licences (each text under LICENSES/, no
# other), built by `rpmbuild -bb --nodeps` from the tarball of tools/dist.sh in a _topdir of its own,
# gives one package, which marks the licence texts and the documents as such, and rpmlint finds no
# error in the spec or the package, nor a file packaged twice. The build is the suite's quick one:
# unoptimised and without the test programs (--without tests), as the test build has run them all;
# %check still validates the installed menu entry and metainfo, as its log shows. Fedora's CMake
# macros (%cmake, %cmake_build, %cmake_install, %ctest, from cmake-rpm-macros) are defined here as
# Fedora defines them where the system's rpm lacks them. Nothing is installed: exits 77 (skipped)
# when rpmbuild or rpmlint is missing, or outside a git checkout.
#   bash tests/rpm.sh VERSION    (from the repository root; TERVASK_JOBS: the build's parallelism, 2;
#   TERVASK_RPM_TESTS=1 builds the test programs and runs them in %check, as Fedora's build does:
#   minutes, so not in the suite)
#   bash tests/rpm.sh VERSION DIR    the verdict alone, on the artefacts in DIR (tests/selftest/rpm.sh
#   feeds it stand-ins, each spoilt in one place): source/ (the tree the spec is judged in:
#   packaging/tervask.spec, CMakeLists.txt, LICENSES/), RPMS/ (what rpmbuild made), build.log
#   (rpmbuild's output) and rpmlint.log (rpmlint's output on the spec and the package)
set -euo pipefail
# shellcheck source=lib/verdict.sh
source "$(dirname "$0")/lib/verdict.sh"

# check_rpmlint LOG: rpmlint checked one package and one spec and found no error ("name: E: tag")
# and no file installed twice (W files-duplicate).
check_rpmlint() {
    grep -q ' 1 packages and 1 specfiles checked;' "$1" && ! grep -Eq ': (E: |W: files-duplicate )' "$1"
}

# judge_spec TREE: the spec of the source tree TREE is for the project's version, its SDL, built with
# and required, is the one the build asks for (one number, kept in CMakeLists.txt), and its License
# names the tree's licences.
judge_spec() {
    local spec=$1/packaging/tervask.spec spec_version sdl_minimum spec_sdl
    spec_version=$(sed -n 's/^Version: *//p' "$spec")
    [ "$spec_version" = "$version" ] ||
        fail "packaging/tervask.spec is for version ${spec_version:-none}, the project is $version"
    sdl_minimum=$(sed -n 's/^set(TERVASK_SDL_MINIMUM \(.*\))$/\1/p' "$1/CMakeLists.txt")
    spec_sdl=$(sed -nE 's/^(Build)?Requires: +(pkgconfig\(sdl2\)|SDL2%\{\?_isa\}) >= *//p' "$spec" | sort -u)
    { [ -n "$sdl_minimum" ] && [ "$spec_sdl" = "$sdl_minimum" ]; } ||
        fail "packaging/tervask.spec asks for SDL ${spec_sdl//$'\n'/ and }, the build for ${sdl_minimum:-none} (TERVASK_SDL_MINIMUM)"
    # Its License names the licences of the tree, each text under LICENSES/, and no other.
    local named texts
    named=$(sed -n 's/^License: *//p' "$spec" | tr -s ' ()' '\n' | grep -Evx 'AND|OR|WITH|' | sort -u | paste -sd ' ')
    texts=$(find "$1/LICENSES" -name '*.txt' -printf '%f\n' | sed 's/\.txt$//' | sort | paste -sd ' ')
    [ "$named" = "$texts" ] || fail "packaging/tervask.spec's License names ${named:-nothing}, the tree's licences are $texts"
}

# judge_build TOP TREE: rpmbuild made one package in TOP/RPMS, named as the spec says, that marks the
# licence texts of the source tree TREE and its documents as such, its %check validated the menu entry
# and the metainfo (its log, TOP/build.log), and rpmlint's output (TOP/rpmlint.log) has no error and
# no duplicate file.
judge_build() {
    local packages package licences docs doc
    mapfile -t packages < <(find "$1/RPMS" -name '*.rpm')
    [ ${#packages[@]} -eq 1 ] || fail "rpmbuild made ${#packages[@]} packages, not one: ${packages[*]}"
    package=${packages[0]}
    case $(basename "$package") in
        tervask-"$version"-1.*.rpm) ;;
        *) fail "the package is $(basename "$package"), not tervask-$version-1" ;;
    esac

    # Every licence text under LICENSES/ is a licence file of the package; README.md and NEWS.md are
    # documents.
    licences=$(rpm -qp --licensefiles "$package" 2>/dev/null | sed 's|.*/||' | sort | paste -sd ' ')
    [ "$licences" = "$(find "$2/LICENSES" -name '*.txt' -printf '%f\n' | sort | paste -sd ' ')" ] ||
        fail "the package's licence files are not the texts under LICENSES/: $licences"
    docs=$(rpm -qp --docfiles "$package" 2>/dev/null)
    for doc in README.md NEWS.md; do
        grep -q "/$doc\$" <<<"$docs" || fail "the package does not mark $doc as a document"
    done

    # %check validated the installed menu entry and metainfo: rpmbuild's log traces every command it
    # runs ("+ command").
    local validator
    for validator in 'desktop-file-validate .*/usr/share/applications/io\.github\.tervask\.Tervask\.desktop' \
        'appstream-util validate-relax --nonet .*/usr/share/metainfo/io\.github\.tervask\.Tervask\.metainfo\.xml'; do
        grep -Eq "^\+ $validator\$" "$1/build.log" || fail "%check did not run ${validator%% *} on the installed file"
    done

    check_rpmlint "$1/rpmlint.log" ||
        { cat "$1/rpmlint.log" >&2; fail "rpmlint finds an error or a duplicate file in the spec or the package"; }
    cat "$1/rpmlint.log"
    echo "PASS: $(basename "$package")"
}

[ $# -eq 1 ] || [ $# -eq 2 ] || fail "usage: $0 VERSION [DIR]"
version=$1
if [ $# -eq 2 ]; then
    need rpm
    judge_spec "$2/source"
    judge_build "$2" "$2/source"
    exit 0
fi
spec=packaging/tervask.spec
judge_spec .
need_checkout .
need rpmbuild rpmlint rpm
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Fedora's CMake macros, each only where the system's rpm has none of that name: an out-of-source
# build in redhat-linux-build, build type RelWithDebInfo over the flags of %set_build_flags, no
# stripping at install. One addition of this check's: the build type adds no -O2, as the suite's build
# is unoptimised (what this checks does not depend on it).
declare -A fedora=(
    [_metainfodir]='%{_datadir}/metainfo'
    [__cmake_builddir]='redhat-linux-build'
    [cmake]='%{set_build_flags}; cmake -DCMAKE_C_FLAGS_RELEASE:STRING=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE:STRING=-DNDEBUG -DCMAKE_BUILD_TYPE:STRING=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=-DNDEBUG -DCMAKE_VERBOSE_MAKEFILE:BOOL=ON -DCMAKE_INSTALL_DO_STRIP:BOOL=OFF -DCMAKE_INSTALL_PREFIX:PATH=%{_prefix} -DINCLUDE_INSTALL_DIR:PATH=%{_includedir} -DLIB_INSTALL_DIR:PATH=%{_libdir} -DSYSCONF_INSTALL_DIR:PATH=%{_sysconfdir} -DSHARE_INSTALL_PREFIX:PATH=%{_datadir} -DBUILD_SHARED_LIBS:BOOL=ON -S . -B "%{__cmake_builddir}"'
    [cmake_build]='cmake --build "%{__cmake_builddir}" %{?_smp_mflags} --verbose'
    [cmake_install]='DESTDIR="%{buildroot}" cmake --install "%{__cmake_builddir}"'
    ['ctest(:-:)']='cd "%{__cmake_builddir}"; ctest --output-on-failure --force-new-ctest-process %{?_smp_mflags} %{**}; cd -'
)
: >"$work/macros"
for name in "${!fedora[@]}"; do
    [ -n "$(rpm --eval "%{?${name%%(*}:defined}")" ] || printf '%%%s %s\n' "$name" "${fedora[$name]}" >>"$work/macros"
done

top=$work/rpmbuild
mkdir -p "$top/SOURCES" "$work/tmp"
tools/dist.sh "$top/SOURCES" >/dev/null
# The suite's build: unoptimised, no debuginfo package (Fedora's comes from its own find-debuginfo),
# at the suite's parallelism.
tests=(--without tests)
[ "${TERVASK_RPM_TESTS:-}" != 1 ] || tests=(--with tests)
HOME=$work rpmbuild -bb --nodeps "${tests[@]}" --load "$work/macros" \
    --define "_topdir $top" --define "_tmppath $work/tmp" --define "optflags -O0" --define "debug_package %{nil}" \
    --define "_smp_mflags -j${TERVASK_JOBS:-2}" "$spec" >"$top/build.log" 2>&1 ||
    { tail -n 100 "$top/build.log" >&2; fail "rpmbuild -bb failed"; }

mapfile -t packages < <(find "$top/RPMS" -name '*.rpm')
# rpmlint as Fedora configures it (its fedora.toml, in the parts that apply: manual pages gzipped,
# no tags for what Fedora's build system sets or does not use, Fedora's licence list, here the
# package's four, all on it), where the system's rpmlint has the upstream defaults. It prints
# "name: E: tag ..." for an error; a file installed twice is W files-duplicate.
cat >"$work/rpmlint.toml" <<'TOML'
CompressExtension = "gz"
ValidLicenses = ["Zlib", "CC-BY-4.0", "Bitstream-Vera", "CC0-1.0"]
Filters = [" no-signature", " no-packager-tag", ".*no-group-tag.*", ".*no-buildroot-tag.*"]
TOML
HOME=$work rpmlint --config "$work/rpmlint.toml" "$spec" "${packages[@]}" >"$top/rpmlint.log" 2>&1 || true
judge_build "$top" .

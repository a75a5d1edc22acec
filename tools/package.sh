#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Builds the Debian package build/deb/tervask_<version>_<arch>.deb: the game alone, built as Debian
# builds (build type None, so that the flags are dpkg-buildflags' alone) with its hardening flags (PIE,
# full RELRO with BIND_NOW, stack protector, fortify) plus stack-clash and control-flow protection
# where the compiler has them, dated by the last commit so that the same commit gives the same bytes
# wherever and whenever it is built.
#   tools/package.sh            then: sudo apt install ./build/deb/tervask_<version>_amd64.deb
# TERVASK_JOBS sets the build's parallelism (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh package

# Dated by the commit: a source release (tools/dist.sh) carries its date in SOURCE_DATE_EPOCH, which
# comes first, as the release may be unpacked inside some other git checkout.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && [ -f SOURCE_DATE_EPOCH ]; then
    SOURCE_DATE_EPOCH=$(cat SOURCE_DATE_EPOCH)
elif [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        { echo "package.sh: neither a git checkout nor a source release; set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
# Run from the top folder, dpkg-buildflags maps it to "." in debug information and __FILE__, so the
# build's path leaves no trace in the executable (nor in its build-id).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Debian 12's hardening=+all has neither; later releases add both.
for flag in -fstack-clash-protection -fcf-protection; do
    case " $cxxflags " in *" $flag "*) continue ;; esac
    "${CXX:-c++}" -Werror "$flag" -x c++ -c -o /dev/null - <<<'int main() {}' 2>/dev/null && cxxflags+=" $flag"
done

build=build/deb
# CMake does not read CPPFLAGS: the preprocessor's flags (fortify) go in with the compiler's. The
# compile commands are kept for the release check, which looks for them. Debian's policy has the
# licence texts in the package's copyright file only.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DTERVASK_TESTS=OFF \
    -DTERVASK_BENCH=OFF -DTERVASK_INSTALL_LICENSES=OFF "-DCMAKE_CXX_FLAGS=$cppflags $cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" >/dev/null
cmake --build "$build" -j"${TERVASK_JOBS:-$(nproc)}"
# Files keep their modes from the tree, which depend on the umask of whoever cloned it.
umask 022
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/tervask_*.deb

# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Included by the install step, last: the manifest cmake writes next lists the installed files
# without the DESTDIR they were staged under, so the uninstall target could only guess where they
# are. RECORD, beside the manifest, says it: the DESTDIR of this install and the SHA-256 of the
# manifest, so that a record is never taken for that of another manifest (one an install that failed
# halfway left, or one put back by hand). A component install (cpack's) writes its own manifest,
# which the uninstall does not read: it leaves the record alone.
if(NOT CMAKE_INSTALL_COMPONENT)
    # The manifest's bytes, as cmake_install.cmake writes them.
    string(REPLACE ";" "\n" tervask_manifest "${CMAKE_INSTALL_MANIFEST_FILES}")
    string(SHA256 tervask_manifest "${tervask_manifest}")
    file(WRITE "${RECORD}" "DESTDIR=$ENV{DESTDIR}\nmanifest=${tervask_manifest}\n")
endif()

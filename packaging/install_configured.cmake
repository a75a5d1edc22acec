# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Included by the install step: writes a template (its @VARIABLES@ filled in) for the prefix of the
# install that runs, straight into <DESTDIR><prefix>/<dir>/, and lists it in the install manifest as
# every installed file is. The paths a template may name:
#   TERVASK_LAUNCHER     the launcher                  TERVASK_EXECUTABLE   the game itself
#   TERVASK_PICTURES     the pictures' folder          TERVASK_LICENCES     where the licences are
function(tervask_install_configured template dir name compress)
    set(prefix "${CMAKE_INSTALL_PREFIX}")
    set(TERVASK_LAUNCHER "${prefix}/${TERVASK_INSTALL_GAMESDIR}/tervask")
    set(TERVASK_EXECUTABLE "${prefix}/${TERVASK_INSTALL_EXECDIR}/tervask")
    set(TERVASK_PICTURES "${prefix}/${TERVASK_INSTALL_DATADIR}/images")
    # A component install is the .deb's (see CMakeLists.txt), and a build without the licence texts a
    # Debian package's: its licences are in the copyright file.
    if(CMAKE_INSTALL_COMPONENT OR NOT TERVASK_INSTALL_LICENCEDIR)
        set(TERVASK_LICENCES "${prefix}/${TERVASK_INSTALL_DATAROOTDIR}/doc/tervask/copyright")
    else()
        set(TERVASK_LICENCES "${prefix}/${TERVASK_INSTALL_LICENCEDIR}/")
    endif()
    file(READ "${template}" text)
    string(CONFIGURE "${text}" text @ONLY)
    set(destination "$ENV{DESTDIR}${prefix}/${dir}")
    # Written beside its place under a hidden name first, so that file(INSTALL) (which adds DESTDIR
    # itself) sets its mode, reports it and lists it in the manifest.
    set(staged "${destination}/.${name}.new")
    file(WRITE "${staged}" "${text}")
    if(compress)
        execute_process(COMMAND gzip -9n -c "${staged}" OUTPUT_FILE "${staged}.gz" COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME "${staged}.gz" "${staged}")
        string(APPEND name .gz)
    endif()
    file(INSTALL "${staged}" DESTINATION "${prefix}/${dir}" RENAME "${name}"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(REMOVE "${staged}")
    set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

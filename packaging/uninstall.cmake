# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Removes every file listed in the manifest of the last cmake --install, under the DESTDIR that
# install staged it in, then the game's own folders (OWN_DIRS, relative to the prefix, separated by
# colons) that are left empty, deepest first. A folder that still holds anything, a file or a folder
# of someone else's, stays, and so do the folders around it. Shared folders stay.
# The manifest names the files without their DESTDIR: RECORD (install_record.cmake) says which it
# was, and the uninstall runs only under that same DESTDIR, so that uninstalling a staged copy never
# removes the files of the live system at the same paths, nor the other way round.
#   [DESTDIR=<stage>] cmake -DMANIFEST=<build>/install_manifest.txt -DRECORD=<build>/install_destdir.txt
#       -DOWN_DIRS=<dir:...> -P uninstall.cmake
# refuse(WHY...): one line saying why (an error's text would be wrapped), then stops, having removed
# nothing.
function(refuse)
    string(JOIN "" why ${ARGV})
    message(NOTICE "Not uninstalling: ${why}")
    message(FATAL_ERROR "Nothing was uninstalled.")
endfunction()
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: no ${MANIFEST} (it is written by cmake --install)")
endif()
file(READ "${MANIFEST}" manifest)
string(SHA256 manifest "${manifest}")
set(record "")
if(EXISTS "${RECORD}")
    file(READ "${RECORD}" record)
endif()
if(NOT record MATCHES "^DESTDIR=([^\n]*)\nmanifest=([0-9a-f]+)\n$" OR NOT CMAKE_MATCH_2 STREQUAL manifest)
    refuse("${RECORD} does not say where the install of ${MANIFEST} was staged: "
           "install again, then uninstall")
endif()
set(installed_under "${CMAKE_MATCH_1}")
set(destdir "$ENV{DESTDIR}")
# The same folder, written with or without a slash at the end.
string(REGEX REPLACE "(.)/+$" "\\1" installed_under "${installed_under}")
string(REGEX REPLACE "(.)/+$" "\\1" destdir "${destdir}")
if(NOT destdir STREQUAL installed_under)
    set(given "DESTDIR=${destdir}")
    if(destdir STREQUAL "")
        set(given "no DESTDIR")
    endif()
    if(installed_under STREQUAL "")
        refuse("the last install was not staged, and this uninstall has ${given}: run it without DESTDIR")
    endif()
    refuse("the last install was staged under DESTDIR=${installed_under}, and this uninstall has ${given}: "
           "run it with that DESTDIR")
endif()
# A relative DESTDIR was taken from the folder the install ran in, which is not this one.
if(NOT destdir STREQUAL "" AND NOT IS_ABSOLUTE "${destdir}")
    refuse("the last install was staged under the relative DESTDIR=${destdir}, which cannot be found "
           "again: remove the stage itself")
endif()
file(STRINGS "${MANIFEST}" files)
string(REPLACE ":" ";" OWN_DIRS "${OWN_DIRS}")
# Every folder from an installed file's own up to the root of the game's folder it lies in, found in
# the installed path, then looked for under the DESTDIR.
set(own_folders)
foreach(file IN LISTS files)
    if(EXISTS "${destdir}${file}" OR IS_SYMLINK "${destdir}${file}")
        message(STATUS "Uninstalling: ${destdir}${file}")
        file(REMOVE "${destdir}${file}")
    endif()
    foreach(dir IN LISTS OWN_DIRS)
        string(FIND "${file}" "/${dir}/" at)
        if(at GREATER -1)
            string(LENGTH "/${dir}" length)
            math(EXPR length "${at} + ${length}")
            string(SUBSTRING "${file}" 0 ${length} root)
            get_filename_component(folder "${file}" DIRECTORY)
            while(NOT folder STREQUAL root)
                list(APPEND own_folders "${destdir}${folder}")
                get_filename_component(folder "${folder}" DIRECTORY)
            endwhile()
            list(APPEND own_folders "${destdir}${root}")
        endif()
    endforeach()
endforeach()
# A folder's path sorts before those of the folders inside it: in reverse order, inner folders go first.
list(REMOVE_DUPLICATES own_folders)
list(SORT own_folders)
list(REVERSE own_folders)
foreach(folder IN LISTS own_folders)
    # CMake's * matches hidden names too.
    file(GLOB entries LIST_DIRECTORIES true "${folder}/*")
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT entries)
        message(STATUS "Removing: ${folder}")
        # Empty: nothing but the folder itself goes with it.
        file(REMOVE_RECURSE "${folder}")
    endif()
endforeach()

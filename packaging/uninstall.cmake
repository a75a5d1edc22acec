# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Removes every file listed in the manifest of the last cmake --install, then the game's own folders
# (OWN_DIRS, relative to the prefix, separated by colons) that are left empty, deepest first. A folder
# that still holds anything, a file or a folder of someone else's, stays, and so do the folders
# around it. Shared folders stay.
#   cmake -DMANIFEST=<build>/install_manifest.txt -DOWN_DIRS=<dir:...> -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: no ${MANIFEST} (it is written by cmake --install)")
endif()
file(STRINGS "${MANIFEST}" files)
string(REPLACE ":" ";" OWN_DIRS "${OWN_DIRS}")
# Every folder from an installed file's own up to the root of the game's folder it lies in.
set(own_folders)
foreach(file IN LISTS files)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Uninstalling: ${file}")
        file(REMOVE "${file}")
    endif()
    foreach(dir IN LISTS OWN_DIRS)
        string(FIND "${file}" "/${dir}/" at)
        if(at GREATER -1)
            string(LENGTH "/${dir}" length)
            math(EXPR length "${at} + ${length}")
            string(SUBSTRING "${file}" 0 ${length} root)
            get_filename_component(folder "${file}" DIRECTORY)
            while(NOT folder STREQUAL root)
                list(APPEND own_folders "${folder}")
                get_filename_component(folder "${folder}" DIRECTORY)
            endwhile()
            list(APPEND own_folders "${root}")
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

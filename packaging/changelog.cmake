# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Reads the latest entry of packaging/changelog, the one place a release is described, for the
# metainfo: TERVASK_RELEASE_DATE (YYYY-MM-DD) and TERVASK_RELEASE_NOTES (a line naming the version, then
# its items as an XML list).
# The entry must be for the project's version: the version is written once, in project().
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog lines)
list(GET lines 0 head)
if(NOT head MATCHES "^tervask \\(([^)]+)\\) ")
    message(FATAL_ERROR "packaging/changelog does not start with an entry: ${head}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog's latest entry is for ${CMAKE_MATCH_1}, the project is "
                        "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION}")
endif()

# Each item of the entry, its continuation lines joined, becomes one list item of the notes.
# A paragraph first: a description may not start with a list (appstream-util validate).
set(TERVASK_RELEASE_NOTES "<p>What is new in Tervask ${PROJECT_VERSION}:</p>\n        <ul>")
set(item "")
macro(tervask_add_item)
    if(NOT item STREQUAL "")
        string(REPLACE "&" "&amp;" item "${item}")
        string(REPLACE "<" "&lt;" item "${item}")
        string(REPLACE ">" "&gt;" item "${item}")
        string(APPEND TERVASK_RELEASE_NOTES "\n          <li>${item}</li>")
    endif()
endmacro()
foreach(line IN LISTS lines)
    if(line MATCHES "^  \\* (.*)")
        tervask_add_item()
        set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.*)" AND NOT item STREQUAL "")
        string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        # The trailer's date, as RFC 5322 writes it (day, month's name, year), ends the entry.
        set(day ${CMAKE_MATCH_1})
        set(month ${CMAKE_MATCH_2})
        set(year ${CMAKE_MATCH_3})
        break()
    endif()
endforeach()
if(item STREQUAL "" OR NOT year)
    message(FATAL_ERROR "packaging/changelog's latest entry has no items or no trailer with a date")
endif()
tervask_add_item()
string(APPEND TERVASK_RELEASE_NOTES "\n        </ul>")

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${month} index)
if(index LESS 0)
    message(FATAL_ERROR "packaging/changelog's latest entry has no month called ${month}")
endif()
math(EXPR month "${index} + 1")
foreach(part month day)
    string(LENGTH "${${part}}" length)
    if(length EQUAL 1)
        set(${part} "0${${part}}")
    endif()
endforeach()
set(TERVASK_RELEASE_DATE "${year}-${month}-${day}")

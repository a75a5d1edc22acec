# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Writes the machine-readable copyright file of the package from the tree's own licence statements:
# the header of .reuse/dep5 (with the maintainer as contact), a Files: * paragraph for the files that
# state their licence in an SPDX header (all zlib), the Files paragraphs of .reuse/dep5, then one
# License paragraph per licence with its full text from LICENSES/, indented as the format asks (a
# line holding only "." for an empty one).
#   cmake -DSOURCE_DIR=<repository> -DOUTPUT=<file> [-DLICENCES=<name;...>] [-DCONTACT=<who>] -P copyright.cmake
# Without LICENCES, every text under LICENSES/, by name; without CONTACT, the contact .reuse/dep5 gives.
if(NOT LICENCES)
    file(GLOB texts RELATIVE ${SOURCE_DIR}/LICENSES ${SOURCE_DIR}/LICENSES/*.txt)
    list(SORT texts)
    string(REPLACE ".txt" "" LICENCES "${texts}")
endif()
file(READ ${SOURCE_DIR}/.reuse/dep5 dep5)
string(FIND "${dep5}" "\n\n" end_of_header)
string(SUBSTRING "${dep5}" 0 ${end_of_header} header)
string(SUBSTRING "${dep5}" ${end_of_header} -1 files)
if(CONTACT)
    string(REGEX REPLACE "\nUpstream-Contact:[^\n]*" "\nUpstream-Contact: ${CONTACT}" header "${header}")
endif()
# SPDX writes the operators in capitals, the copyright format in small letters.
string(REPLACE " AND " " and " files "${files}")
set(text "${header}\n\nFiles: *\nCopyright: 2026 The Tervask developers\nLicense: Zlib\n${files}")
string(REGEX REPLACE "\n+$" "\n" text "${text}")
foreach(licence ${LICENCES})
    file(READ ${SOURCE_DIR}/LICENSES/${licence}.txt body)
    string(REGEX REPLACE "[ \t\r]+\n" "\n" body "${body}")
    string(STRIP "${body}" body)
    string(REPLACE "\n" "\n " body " ${body}")
    # Twice, as neighbouring empty lines share their line breaks.
    foreach(pass 1 2)
        string(REPLACE "\n \n" "\n .\n" body "${body}")
    endforeach()
    string(APPEND text "\nLicense: ${licence}\n${body}\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")

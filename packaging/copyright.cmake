# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Writes the machine-readable copyright file of the package: the Files paragraphs of copyright.in,
# then one License paragraph per licence with its full text from LICENSES/, indented as the format
# asks (a line holding only "." for an empty one).
#   cmake -DSOURCE_DIR=<repository> -DOUTPUT=<file> -P copyright.cmake
file(READ ${SOURCE_DIR}/packaging/copyright.in text)
foreach(licence Zlib CC-BY-4.0 CC0-1.0 Bitstream-Vera)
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

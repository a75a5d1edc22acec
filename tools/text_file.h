// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TOOLS_TEXT_FILE_H
#define TERVASK_TOOLS_TEXT_FILE_H

#include <fstream>
#include <sstream>
#include <string>

// The whole file at path, byte for byte, into text; false when it cannot be read.
inline bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

#endif

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TESTS_SUPPORT_FRAME_OUTPUT_H
#define TERVASK_TESTS_SUPPORT_FRAME_OUTPUT_H

#include <iostream>
#include <sstream>
#include <string>

namespace testsupport {

// Sends what the game writes to std::cout into a string for the length of one frame.
class FrameOutput {
  public:
    FrameOutput() : _saved(std::cout.rdbuf(_text.rdbuf())) {}
    ~FrameOutput() { std::cout.rdbuf(_saved); }
    FrameOutput(const FrameOutput&) = delete;
    FrameOutput& operator=(const FrameOutput&) = delete;
    std::string text() const { return _text.str(); }

  private:
    std::ostringstream _text;
    std::streambuf* _saved;
};

}  // namespace testsupport

#endif

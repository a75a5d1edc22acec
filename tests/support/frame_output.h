// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TESTS_SUPPORT_FRAME_OUTPUT_H
#define TERVASK_TESTS_SUPPORT_FRAME_OUTPUT_H

// The one capture of the game's lines, which it writes to std::cout and nowhere else. Captures nest:
// each puts back the one before it. Free of Google Test, for the fuzzer.

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace testsupport {

// Sends what the game writes to std::cout into a string for as long as it lives.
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

// What fn writes to std::cout.
inline std::string captureStdout(const std::function<void()>& fn) {
    const FrameOutput capture;
    fn();
    return capture.text();
}

}  // namespace testsupport

#endif

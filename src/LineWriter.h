// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_LINEWRITER_H
#define TERVASK_LINEWRITER_H

#include <sys/types.h>

#include <streambuf>
#include <string>

// What the game's lines go through on their way to a descriptor (standard output for the game: the
// display puts one behind std::cout). Each line is written whole, with one write, as soon as it ends,
// and never holds up the frame: a line the reader cannot take at once, or that fails to be written,
// is dropped, and the first line that gets through again is preceded by "Game Warning : N lines
// dropped". The descriptor is looked at again for every line, so a stream that failed is tried again
// at the next one, and a descriptor that now names another file is written to there.
class LineWriter : public std::streambuf {
  public:
    explicit LineWriter(int fd);
    ~LineWriter() override;
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // The line that tells the reader how many lines before it were lost.
    static std::string droppedLine(unsigned long count);

  protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

  private:
    // Sends _line, which ends with its newline.
    void emit();
    // The descriptor to write to now, -1 for none; guarded is set when a write there could block.
    int target(bool& guarded);
    // Writes what one write takes of the bytes, without blocking; how many were written.
    static size_t put(int fd, bool guarded, const std::string& bytes);
    void closeOwn();

    int _fd;
    std::string _line;           // the line being built, until its newline
    std::string _tail;           // what a short write left of a line, sent before anything else
    unsigned long _dropped = 0;  // lines lost since the last one that got through
    // The private, non-blocking opening of the pipe, FIFO or terminal _fd names (-1 when it cannot
    // be opened), and which file that is.
    int _own = -1;
    bool _ownKnown = false;
    dev_t _ownDev = 0;
    ino_t _ownIno = 0;
};

#endif

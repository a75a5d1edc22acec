// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "LineWriter.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

LineWriter::LineWriter(int fd) : _fd(fd) {}

LineWriter::~LineWriter() { closeOwn(); }

std::string LineWriter::droppedLine(unsigned long count) {
    return "Game Warning : " + std::to_string(count) + (count == 1 ? " line" : " lines") + " dropped\n";
}

int LineWriter::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    _line.push_back(static_cast<char>(c));
    if (c == '\n') emit();
    return c;
}

std::streamsize LineWriter::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
    return n;
}

void LineWriter::emit() {
    bool guarded = false;
    const int fd = target(guarded);
    if (!_tail.empty()) _tail.erase(0, put(fd, guarded, _tail));
    if (!_tail.empty()) {
        ++_dropped;
    } else {
        const std::string out = (_dropped ? droppedLine(_dropped) : "") + _line;
        const size_t written = put(fd, guarded, out);
        if (written == 0) {
            ++_dropped;
        } else {
            // Once a line has begun, its end goes out before anything else, so that no line is torn.
            _dropped = 0;
            _tail = out.substr(written);
        }
    }
    _line.clear();
}

// Writing must never wait, but the descriptor is shared: O_NONBLOCK on it would change it for every
// process holding it (the shell, the programs of the same pipeline), which are not written to expect
// EAGAIN. So a pipe, FIFO or terminal is opened anew through /proc, which gives this process a private
// opening of the same object, and that one is non-blocking. A regular file never makes a writer wait
// for a reader, and is written through the descriptor itself. Whatever cannot be opened anew (a
// socket, a terminal of another user, no /proc) is written only when select says at once that it can
// take data; a line short as ours then goes in whole unless another writer fills the gap first.
int LineWriter::target(bool& guarded) {
    struct stat st;
    if (fstat(_fd, &st) != 0) return -1;
    if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISSOCK(st.st_mode)) return _fd;
    if (!_ownKnown || st.st_dev != _ownDev || st.st_ino != _ownIno) {
        closeOwn();
        const std::string path = "/proc/self/fd/" + std::to_string(_fd);
        _own = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        _ownKnown = true;
        _ownDev = st.st_dev;
        _ownIno = st.st_ino;
    }
    if (_own >= 0) return _own;
    guarded = true;
    return _fd;
}

size_t LineWriter::put(int fd, bool guarded, const std::string& bytes) {
    if (fd < 0 || bytes.empty()) return 0;
    if (guarded) {
        // select rather than poll: the same answer, and FD_SET is fortified where poll is not.
        if (fd >= FD_SETSIZE) return 0;
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(fd, &writable);
        timeval now{0, 0};
        if (select(fd + 1, nullptr, &writable, nullptr, &now) != 1) return 0;
    }
    ssize_t n;
    do n = write(fd, bytes.data(), bytes.size());
    while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

void LineWriter::closeOwn() {
    if (_own >= 0) close(_own);
    _own = -1;
    _ownKnown = false;
}

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The line writer on the streams a game's lines may meet: a pipe, a socket and a terminal whose reader
// stalls, a pipe whose reader is gone, a full device, a line longer than the pipe holds.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "LineWriter.h"

namespace {

const std::string kLine = "Game Warning : Invalid Input\n";

// A stream that would block a writer that waits stops this test program instead of hanging it.
class LineWriterTest : public testing::Test {
  protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);  // as the game does
        alarm(20);
    }
    void TearDown() override { alarm(0); }
};

// Everything the reading end holds now, waiting up to wait_ms for the first bytes.
std::string drain(int fd, int wait_ms = 0) {
    std::string text;
    char buffer[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, text.empty() ? wait_ms : 0) != 1 || !(p.revents & POLLIN)) return text;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

// Reads from fd until it holds expected's length, for up to a second.
std::string readUntil(int fd, size_t length) {
    std::string text;
    for (int i = 0; i < 100 && text.size() < length; ++i) text += drain(fd, 10);
    return text;
}

bool blocking(int fd) { return (fcntl(fd, F_GETFL) & O_NONBLOCK) == 0; }

// A stream with a writing end (given to the writer), a reading end, and a way to stop and resume its
// reader.
struct Stream {
    int write = -1;
    int read = -1;
    bool terminal = false;
};

Stream makePipe() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    return {fds[1], fds[0], false};
}

Stream makeSocket() {
    int fds[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    return {fds[1], fds[0], false};
}

// The writer writes on the terminal side of a pseudo-terminal, raw (no newline translation), read
// from its other side. Its output is stopped as Ctrl-S stops it.
Stream makeTerminal() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave, 0);
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    return {slave, master, true};
}

struct StallCase {
    const char* name;
    Stream (*make)();
};
const StallCase kStalls[] = {
    {"Pipe", makePipe},
    {"Socket", makeSocket},
    {"Terminal", makeTerminal},
};

class LineWriterStall : public LineWriterTest, public testing::WithParamInterface<StallCase> {};

// While the reader takes nothing, every line returns at once: far more lines than the stream holds
// are written, none torn. Once the reader reads again, the next line is preceded by the count of the
// lines that were dropped, and the lines that got through plus those make every line written. The
// shared descriptor stays blocking.
TEST_P(LineWriterStall, DropsWhatTheReaderCannotTakeAndSaysHowManyOnceItCan) {
    const Stream s = GetParam().make();
    ASSERT_GE(s.write, 0);
    ASSERT_GE(s.read, 0);
    if (s.terminal) {
        ASSERT_EQ(tcflow(s.write, TCOOFF), 0);
    }
    const int kLines = 20000;  // 580 KB: more than any of these streams holds
    {
        LineWriter writer(s.write);
        std::ostream out(&writer);
        for (int i = 0; i < kLines; ++i)
            out << "Game Warning : "
                << "Invalid Input" << std::endl;

        if (s.terminal) {
            ASSERT_EQ(tcflow(s.write, TCOON), 0);
        }
        const std::string got = drain(s.read, 100);
        ASSERT_EQ(got.size() % kLine.size(), 0u) << "a line was torn";
        const size_t through = got.size() / kLine.size();
        for (size_t i = 0; i < through; ++i) {
            ASSERT_EQ(got.substr(i * kLine.size(), kLine.size()), kLine);
        }
        EXPECT_LT(through, static_cast<size_t>(kLines));

        out << "Player 1 hit Player 2 !" << std::endl;
        const std::string expected = LineWriter::droppedLine(kLines - through) + "Player 1 hit Player 2 !\n";
        EXPECT_EQ(readUntil(s.read, expected.size()), expected);
        out << "Active collision !" << std::endl;
        EXPECT_EQ(readUntil(s.read, 19), "Active collision !\n");
    }
    EXPECT_TRUE(blocking(s.write));
    close(s.write);
    close(s.read);
}

INSTANTIATE_TEST_SUITE_P(Streams, LineWriterStall, testing::ValuesIn(kStalls),
                         [](const testing::TestParamInfo<StallCase>& info) { return info.param.name; });

TEST_F(LineWriterTest, TheDroppedLineCountsOneLineOrMany) {
    EXPECT_EQ(LineWriter::droppedLine(1), "Game Warning : 1 line dropped\n");
    EXPECT_EQ(LineWriter::droppedLine(2), "Game Warning : 2 lines dropped\n");
}

// A reader that went away loses the lines and nothing else: the writer goes on.
TEST_F(LineWriterTest, AReaderThatWentAwayLosesTheLines) {
    const Stream s = makePipe();
    close(s.read);
    LineWriter writer(s.write);
    std::ostream out(&writer);
    for (int i = 0; i < 100; ++i) out << "Game Warning : Invalid Input" << std::endl;
    EXPECT_TRUE(out.good());
    close(s.write);
}

// A write error (a full device) drops the line; the next line tries again, on whatever the descriptor
// names by then, here a regular file: the count of the lost lines, then the line.
TEST_F(LineWriterTest, AfterAWriteErrorTheNextLineTriesAgain) {
    const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    LineWriter writer(fd);
    std::ostream out(&writer);
    for (int i = 0; i < 3; ++i) out << "Game Warning : Invalid Input" << std::endl;

    const int file = memfd_create("lines", MFD_CLOEXEC);
    ASSERT_GE(file, 0);
    ASSERT_EQ(dup2(file, fd), fd);
    out << "Active collision !" << std::endl;
    out << "Player 2 hit Player 1 !" << std::endl;
    char buffer[256] = {};
    const ssize_t n = pread(file, buffer, sizeof buffer - 1, 0);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0),
              "Game Warning : 3 lines dropped\nActive collision !\nPlayer 2 hit Player 1 !\n");
    close(file);
    close(fd);
}

// A line longer than the pipe holds goes out in part; its end goes out before the next line, so the
// reader gets both whole, and nothing was dropped.
TEST_F(LineWriterTest, ALineCutShortIsFinishedBeforeTheNext) {
    const Stream s = makePipe();
    LineWriter writer(s.write);
    std::ostream out(&writer);
    const std::string longLine(100000, 'x');  // more than the pipe's 64 KiB, less than twice that
    out << longLine << std::endl;
    std::string got = drain(s.read, 100);
    EXPECT_LT(got.size(), longLine.size());
    out << "Active collision !" << std::endl;
    const std::string expected = longLine + "\nActive collision !\n";
    got += readUntil(s.read, expected.size() - got.size());
    EXPECT_TRUE(got == expected) << got.size() << " bytes instead of the " << expected.size() << " expected";
    close(s.write);
    close(s.read);
}

}  // namespace

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TESTS_SUPPORT_RECTS_H
#define TERVASK_TESTS_SUPPORT_RECTS_H

// Rectangles in the tests: one equality and one printer, so that EXPECT_EQ on two rectangles says both
// when they differ (EXPECT_TRUE(SDL_RectEquals(...)) says only "false"); the printer is the tests' own,
// not the game's operator<<, which has a test of its own. And the intersection rule that every
// collision answer rests on, as one table of cases that each kind of Collidable is run through.

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

inline bool operator==(const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b) == SDL_TRUE; }
inline bool operator!=(const SDL_Rect& a, const SDL_Rect& b) { return !(a == b); }
// Found by Google Test for every SDL_Rect it prints.
inline void PrintTo(const SDL_Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace testsupport {

// The rectangle at actual, which must be there, is expected.
inline void expectRect(const SDL_Rect* actual, const SDL_Rect& expected) {
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(*actual, expected);
}

// The rectangles at actual are expected, in that order.
inline void expectRects(const std::vector<SDL_Rect*>& actual, const std::vector<SDL_Rect>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("rectangle " + std::to_string(i));
        expectRect(actual[i], expected[i]);
    }
}

// Two rectangles meet when they share at least one pixel: touching edges is not enough, and an empty or
// negative-size rectangle meets nothing, on either side. Each case holds for a against b and b against a.
struct Meeting {
    const char* what;
    SDL_Rect a, b;
    bool meets;
};
const Meeting kMeetings[] = {
    // what, a, b, do they meet
    {"the same rectangle", {10, 20, 30, 40}, {10, 20, 30, 40}, true},
    {"one pixel in the last corner", {10, 20, 30, 40}, {39, 59, 1, 1}, true},
    {"one pixel in the first corner", {10, 20, 30, 40}, {9, 19, 2, 2}, true},
    {"covering it", {10, 20, 30, 40}, {-100, -100, 1000, 1000}, true},
    {"sharing the right edge", {10, 20, 30, 40}, {40, 20, 30, 40}, false},
    {"sharing the left edge", {10, 20, 30, 40}, {-20, 20, 30, 40}, false},
    {"sharing the bottom edge", {10, 20, 30, 40}, {10, 60, 30, 40}, false},
    {"sharing the top edge", {10, 20, 30, 40}, {10, -20, 30, 40}, false},
    {"zero width inside it", {10, 20, 30, 40}, {20, 30, 0, 10}, false},
    {"zero height inside it", {10, 20, 30, 40}, {20, 30, 10, 0}, false},
    {"negative width across it", {10, 20, 30, 40}, {30, 30, -10, 10}, false},
    {"negative height across it", {10, 20, 30, 40}, {20, 50, 10, -10}, false},
    {"two empty ones in the same place", {20, 30, 0, 0}, {20, 30, 0, 0}, false},
};

}  // namespace testsupport

#endif

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Rectangles, sprites and the intersection rule that every collision answer rests on (the table of
// tests/support/rects.h). No game here: the textures come from a renderer of the test's own.

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "Animation/AnimationFrame.h"
#include "GameEnv/Obstacle.h"
#include "Toolbox.h"
#include "gui/sprite.h"
#include "support/rects.h"
#include "support/sdl_test.h"

namespace {

// Plain values let the case tables below hold rectangles without owning any heap memory;
// createRect makes the real one when a case runs.
struct RectValues {
    int x, y, w, h;
};

// A null pointer counts as a mismatch, so a missing rectangle fails the expectation instead of
// being dereferenced.
bool hasValues(const SDL_Rect* r, const RectValues& v) {
    return r && r->x == v.x && r->y == v.y && r->w == v.w && r->h == v.h;
}

TEST(CreateRect, KeepsAnyValues) {
    // Negative, zero and extreme sizes must come back exactly as given: a width of -1 is neither
    // clamped nor turned into a positive one.
    const RectValues cases[] = {
        {10, 20, 30, 40}, {5, 5, -1, 0}, {0, 0, 0, 0}, {INT_MIN, INT_MAX, INT_MIN, INT_MAX}};
    for (const RectValues& v : cases) {
        SDL_Rect* r = createRect(v.x, v.y, v.w, v.h);
        EXPECT_TRUE(hasValues(r, v)) << v.x << " " << v.y << " " << v.w << " " << v.h;
        // The caller owns what createRect returns, and plain delete is the way to release it.
        delete r;
    }
}

// The separator between the two pairs is a minus with a space on each side, so a negative width
// gives two minus signs in a row: {-1, -2, -3, -4} is written as "-1/-2 - -3/-4".
TEST(RectOutput, WritesXYSlashWHAndNothingElse) {
    const struct {
        SDL_Rect rect;
        const char* text;
    } cases[] = {
        {{10, 20, 30, 40}, "10/20 - 30/40"},
        {{-5, 0, 7, 8}, "-5/0 - 7/8"},
        {{-1, -2, -3, -4}, "-1/-2 - -3/-4"},
        {{0, 0, 0, 0}, "0/0 - 0/0"},
        {{INT_MIN, INT_MAX, 1280, 720}, "-2147483648/2147483647 - 1280/720"},
    };
    for (const auto& c : cases) {
        std::ostringstream os;
        os << c.rect;
        EXPECT_EQ(os.str(), c.text);
    }
}

TEST(RectOutput, ReturnsTheStreamForChaining) {
    std::ostringstream os;
    const SDL_Rect a{1, 2, 3, 4};
    const SDL_Rect b{5, 6, 7, 8};
    std::ostream& returned = os << a;
    // Comparing addresses shows that the operator hands back the very stream it was given; the
    // next write then goes through that reference and must still end up in os.
    EXPECT_EQ(&returned, &os);
    returned << "|" << b << "|";
    EXPECT_EQ(os.str(), "1/2 - 3/4|5/6 - 7/8|");
}

// Two real, distinct textures: sprites compare textures by identity.
class WithTextures : public testing::Test {
  protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, which is why both texture
    // pointers start out as null.
    void SetUp() override {
        ASSERT_NE(_sdl.get(), nullptr);
        _texA = makeTexture(255, 0, 0);
        _texB = makeTexture(255, 0, 0);  // same contents, still another texture
        ASSERT_NE(_texA, nullptr);
        ASSERT_NE(_texB, nullptr);
    }
    // Runs before the fixture's members are destroyed, so the renderer still exists while its
    // textures are released.
    void TearDown() override {
        SDL_DestroyTexture(_texA);
        SDL_DestroyTexture(_texB);
    }

    SDL_Texture* makeTexture(Uint8 r, Uint8 g, Uint8 b) {
        return testsupport::solidTexture(_sdl.get(), r, g, b);
    }

    testsupport::SdlRenderer _sdl;
    SDL_Texture* _texA = nullptr;
    SDL_Texture* _texB = nullptr;
};
using Sprites = WithTextures;
using Intersection = WithTextures;

TEST_F(Sprites, EqualMeansSameTextureAndEqualRectangleValues) {
    const Sprite reference(createRect(10, 20, 30, 40), _texA);
    // Each row after the first departs from the reference in a single respect, so a failure points
    // at the one field or the texture that the comparison missed.
    const struct {
        const char* what;
        RectValues rect;
        bool otherTexture;
        bool equal;
    } cases[] = {
        {"same values, same texture", {10, 20, 30, 40}, false, true},
        {"same values, other texture", {10, 20, 30, 40}, true, false},
        {"x differs", {11, 20, 30, 40}, false, false},
        {"y differs", {10, 21, 30, 40}, false, false},
        {"w differs", {10, 20, 31, 40}, false, false},
        {"h differs", {10, 20, 30, 41}, false, false},
    };
    for (const auto& c : cases) {
        // The sprite takes over the rectangle passed to it, so nothing is deleted here.
        const Sprite other(createRect(c.rect.x, c.rect.y, c.rect.w, c.rect.h),
                           c.otherTexture ? _texB : _texA);
        EXPECT_EQ(reference == other, c.equal) << c.what;
        // Asked from both sides, because equality has to be symmetric.
        EXPECT_EQ(other == reference, c.equal) << c.what;
        EXPECT_TRUE(hasValues(reference.getRect(), {10, 20, 30, 40})) << "comparing changed a sprite";
    }
}

// A missing rectangle makes the comparison false even for a sprite against itself, so equality is
// not reflexive here. Code that searches for a sprite with == will not find one without a
// rectangle.
TEST_F(Sprites, SpriteWithoutRectangleEqualsNothing) {
    const Sprite none;
    const Sprite noneWithTexture(nullptr, _texA);
    const Sprite full(createRect(10, 20, 30, 40), _texA);
    EXPECT_FALSE(none == none);
    EXPECT_FALSE(noneWithTexture == noneWithTexture);
    EXPECT_FALSE(none == noneWithTexture);
    EXPECT_FALSE(none == full);
    EXPECT_FALSE(full == none);
    EXPECT_FALSE(noneWithTexture == full);
    EXPECT_FALSE(full == noneWithTexture);
}

TEST_F(Sprites, CopyingASpriteWithoutRectangleGivesOneWithout) {
    Sprite none(nullptr, _texA);
    // Copy construction and assignment are separate paths, and each has to cope with a null
    // rectangle while still carrying the texture over.
    Sprite constructed(none);
    EXPECT_EQ(constructed.getRect(), nullptr);
    EXPECT_EQ(constructed.getTexture(), _texA);

    // The target's own rectangle is released, not kept (the leak check sees it).
    Sprite assigned(createRect(10, 20, 30, 40), _texB);
    // The target starts with a rectangle and the other texture, so both members have to change for
    // the checks below to pass.
    assigned = none;
    EXPECT_EQ(assigned.getRect(), nullptr);
    EXPECT_EQ(assigned.getTexture(), _texA);

    Sprite empty;
    Sprite fromEmpty(empty);
    EXPECT_EQ(fromEmpty.getRect(), nullptr);
    EXPECT_EQ(fromEmpty.getTexture(), nullptr);
}

TEST_F(Sprites, DestroyingASpriteLeavesItsSharedTextureUsable) {
    SDL_Texture* green = makeTexture(0, 255, 0);
    ASSERT_NE(green, nullptr);
    Sprite survivor(createRect(100, 100, 20, 20), green);
    { Sprite gone(survivor); }
    { Sprite nothing; }  // holds nothing, releases nothing

    SDL_Renderer* r = _sdl.get();
    SDL_RenderClear(r);  // white
    int w = 0;
    // The query succeeds only while the texture is still alive; the copies destroyed above shared
    // it with the survivor.
    ASSERT_EQ(SDL_QueryTexture(green, nullptr, nullptr, &w, nullptr), 0) << SDL_GetError();
    EXPECT_EQ(w, 1);
    ASSERT_EQ(SDL_RenderCopy(r, survivor.getTexture(), nullptr, survivor.getRect()), 0) << SDL_GetError();
    Uint8 px[4] = {};
    // The single-pixel texture is stretched over x and y from 100 to 119, so the pixel at 110, 110
    // lies well inside it.
    const SDL_Rect at{110, 110, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, px, 4), 0) << SDL_GetError();
    // Green is expected with a tolerance of 8 per channel, hence 247 as the lower bound for 255.
    // Had nothing been drawn, the white background would fail the red and blue checks.
    EXPECT_LE(px[0], 8);
    EXPECT_GE(px[1], 247);
    EXPECT_LE(px[2], 8);
    // Sprites never release a texture, so the test that made it does.
    SDL_DestroyTexture(green);
}

// The rule the game relies on through every Collidable, each case both ways round: an obstacle's box,
// a frame's body (passive) and a frame's reach (active) meet another rectangle exactly as the table says,
// and each question sees only its own rectangles.
TEST_F(Intersection, EveryCollidableMeetsOnlyRectanglesSharingAPixel) {
    for (const testsupport::Meeting& m : testsupport::kMeetings) {
        // The second pass exchanges the two rectangles, so the answer must not depend on which one
        // belongs to the collidable.
        for (const bool swapped : {false, true}) {
            const SDL_Rect& own = swapped ? m.b : m.a;
            const SDL_Rect& other = swapped ? m.a : m.b;
            SCOPED_TRACE(std::string(m.what) + (swapped ? ", the other way round" : ""));
            // The pictures lie far away: only the boxes count.
            Sprite picture(createRect(500, 500, 50, 50), _texA);
            const Obstacle obstacle(picture, createRect(own.x, own.y, own.w, own.h));
            EXPECT_EQ(obstacle.collideP(&other), m.meets) << "obstacle";
            EXPECT_FALSE(obstacle.collideA(&other)) << "an obstacle never attacks";

            SDL_Rect* box = createRect(own.x, own.y, own.w, own.h);
            // This box has to stay clear of every rectangle in the table: the two EXPECT_FALSE
            // checks on frames below hold only because the other kind of box is out of reach.
            SDL_Rect* elsewhere = createRect(5000, 5000, 10, 10);
            // The first list holds the passive boxes that collideP tests, the second the active
            // ones that collideA tests. The two frames swap the same pair of boxes, so mixing up
            // the lists would show in either of them.
            const AnimationFrame body(picture, {box}, {elsewhere}, {own.x, own.y});
            const AnimationFrame reach(picture, {elsewhere}, {box}, {own.x, own.y});
            // Deleted before the questions are asked, so the answers have to come from the frames'
            // own copies.
            delete box;  // the frames took copies
            delete elsewhere;
            EXPECT_EQ(body.collideP(&other), m.meets) << "a frame's body";
            EXPECT_FALSE(body.collideA(&other)) << "a frame's body never attacks";
            EXPECT_EQ(reach.collideA(&other), m.meets) << "a frame's reach";
            EXPECT_FALSE(reach.collideP(&other)) << "a frame's reach is no body";
        }
    }
}

}  // namespace

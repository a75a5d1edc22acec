// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Rectangles, sprites and the intersection rule that every collision answer rests on. No game here:
// the textures come from a renderer of the test's own.

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "Animation/AnimationFrame.h"
#include "GameEnv/Obstacle.h"
#include "Toolbox.h"
#include "gui/sprite.h"
#include "support/sdl_test.h"

namespace {

struct RectValues {
    int x, y, w, h;
};

bool hasValues(const SDL_Rect* r, const RectValues& v) {
    return r && r->x == v.x && r->y == v.y && r->w == v.w && r->h == v.h;
}

TEST(CreateRect, KeepsAnyValues) {
    const RectValues cases[] = {
        {10, 20, 30, 40}, {5, 5, -1, 0}, {0, 0, 0, 0}, {INT_MIN, INT_MAX, INT_MIN, INT_MAX}};
    for (const RectValues& v : cases) {
        SDL_Rect* r = createRect(v.x, v.y, v.w, v.h);
        EXPECT_TRUE(hasValues(r, v)) << v.x << " " << v.y << " " << v.w << " " << v.h;
        delete r;
    }
}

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
    EXPECT_EQ(&returned, &os);
    returned << "|" << b << "|";
    EXPECT_EQ(os.str(), "1/2 - 3/4|5/6 - 7/8|");
}

// Two real, distinct textures: sprites compare textures by identity.
class WithTextures : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(_sdl.get(), nullptr);
        _texA = makeTexture(255, 0, 0);
        _texB = makeTexture(255, 0, 0);  // same contents, still another texture
        ASSERT_NE(_texA, nullptr);
        ASSERT_NE(_texB, nullptr);
    }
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

TEST_F(Sprites, CopiesHaveTheirOwnEqualRectangleAndTheSameTexture) {
    Sprite source(createRect(10, 20, 30, 40), _texA);
    Sprite constructed(source);
    // Assigned over a complete sprite, so its old rectangle must be released (the leak check sees it).
    Sprite assigned(createRect(1, 2, 3, 4), _texB);
    assigned = source;

    for (Sprite* copy : {&constructed, &assigned}) {
        SCOPED_TRACE(copy == &constructed ? "copy constructor" : "assignment");
        EXPECT_TRUE(*copy == source);
        EXPECT_TRUE(source == *copy);
        EXPECT_EQ(copy->getTexture(), _texA);
        ASSERT_NE(copy->getRect(), nullptr);
        EXPECT_NE(copy->getRect(), source.getRect());
        EXPECT_TRUE(hasValues(copy->getRect(), {10, 20, 30, 40}));

        // Independent afterwards, both ways.
        copy->getRect()->x = 11;
        EXPECT_TRUE(hasValues(source.getRect(), {10, 20, 30, 40}));
        EXPECT_FALSE(*copy == source);
        copy->getRect()->x = 10;
        source.getRect()->h = 41;
        EXPECT_TRUE(hasValues(copy->getRect(), {10, 20, 30, 40}));
        EXPECT_FALSE(*copy == source);
        source.getRect()->h = 40;
    }
}

TEST_F(Sprites, SelfAssignmentKeepsTheSprite) {
    Sprite s(createRect(10, 20, 30, 40), _texA);
    Sprite& alias = s;  // through an alias, as self-assignment happens in practice
    s = alias;
    EXPECT_EQ(s.getTexture(), _texA);
    EXPECT_TRUE(hasValues(s.getRect(), {10, 20, 30, 40}));
}

TEST_F(Sprites, EqualMeansSameTextureAndEqualRectangleValues) {
    const Sprite reference(createRect(10, 20, 30, 40), _texA);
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
        const Sprite other(createRect(c.rect.x, c.rect.y, c.rect.w, c.rect.h),
                           c.otherTexture ? _texB : _texA);
        EXPECT_EQ(reference == other, c.equal) << c.what;
        EXPECT_EQ(other == reference, c.equal) << c.what;
        EXPECT_TRUE(hasValues(reference.getRect(), {10, 20, 30, 40})) << "comparing changed a sprite";
    }
}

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
    Sprite constructed(none);
    EXPECT_EQ(constructed.getRect(), nullptr);
    EXPECT_EQ(constructed.getTexture(), _texA);

    // The target's own rectangle is released, not kept (the leak check sees it).
    Sprite assigned(createRect(10, 20, 30, 40), _texB);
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
    ASSERT_EQ(SDL_QueryTexture(green, nullptr, nullptr, &w, nullptr), 0) << SDL_GetError();
    EXPECT_EQ(w, 1);
    ASSERT_EQ(SDL_RenderCopy(r, survivor.getTexture(), nullptr, survivor.getRect()), 0) << SDL_GetError();
    Uint8 px[4] = {};
    const SDL_Rect at{110, 110, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, px, 4), 0) << SDL_GetError();
    EXPECT_LE(px[0], 8);
    EXPECT_GE(px[1], 247);
    EXPECT_LE(px[2], 8);
    SDL_DestroyTexture(green);
}

// The rule the game relies on through every Collidable: rectangles must overlap by at least one pixel,
// touching edges is not enough, and an empty or negative-size rectangle meets nothing.
const SDL_Rect kBox{10, 20, 30, 40};
const struct {
    const char* what;
    SDL_Rect other;
    bool meets;
} kAgainstBox[] = {
    {"the same rectangle", {10, 20, 30, 40}, true},
    {"one pixel in the last corner", {39, 59, 1, 1}, true},
    {"covering it", {-100, -100, 1000, 1000}, true},
    {"sharing the right edge", {40, 20, 30, 40}, false},
    {"sharing the left edge", {-20, 20, 30, 40}, false},
    {"sharing the bottom edge", {10, 60, 30, 40}, false},
    {"sharing the top edge", {10, -20, 30, 40}, false},
    {"zero width inside it", {20, 30, 0, 10}, false},
    {"zero height inside it", {20, 30, 10, 0}, false},
    {"negative width", {30, 30, -10, 10}, false},
    {"negative height", {20, 50, 10, -10}, false},
};

TEST_F(Intersection, ObstacleBoxMeetsOnlyOverlappingRectanglesAndNeverAttacks) {
    Sprite picture(createRect(kBox.x, kBox.y, kBox.w, kBox.h), _texA);
    const Obstacle obstacle(picture, createRect(kBox.x, kBox.y, kBox.w, kBox.h));
    const Collidable& c = obstacle;
    for (const auto& k : kAgainstBox) {
        EXPECT_EQ(c.collideP(&k.other), k.meets) << k.what;
        EXPECT_FALSE(c.collideA(&k.other)) << k.what;
    }
}

TEST_F(Intersection, EmptyOrNegativeHitboxesMeetNothing) {
    const SDL_Rect covering{-100, -100, 1000, 1000};
    for (const SDL_Rect& degenerate : {SDL_Rect{10, 20, 0, 40}, SDL_Rect{10, 20, 30, 0},
                                       SDL_Rect{40, 20, -30, 40}, SDL_Rect{10, 60, 30, -40}}) {
        Sprite picture(createRect(10, 20, 30, 40), _texA);
        const Obstacle obstacle(picture, createRect(degenerate.x, degenerate.y, degenerate.w, degenerate.h));
        EXPECT_FALSE(obstacle.collideP(&covering)) << degenerate;
        EXPECT_FALSE(obstacle.collideP(&degenerate)) << degenerate;
    }
}

TEST_F(Intersection, FrameAnswersActiveAndPassiveFromTheirOwnHitboxes) {
    // Body and strike side by side, sharing one edge: each question sees only its own list.
    SDL_Rect* body = createRect(10, 20, 30, 40);
    SDL_Rect* strike = createRect(40, 20, 30, 40);
    const Sprite picture(createRect(10, 20, 60, 40), _texA);
    const AnimationFrame frame(picture, {body}, {strike}, {10, 20});
    const AnimationFrame unarmed(picture, {body}, {}, {10, 20});
    delete body;  // the frames took copies
    delete strike;

    const struct {
        const char* what;
        SDL_Rect box;
        bool active, passive;
    } cases[] = {
        {"the body", {10, 20, 30, 40}, false, true},
        {"the strike", {40, 20, 30, 40}, true, false},
        {"across the shared edge", {39, 30, 2, 1}, true, true},
        {"the whole picture", {10, 20, 60, 40}, true, true},
        {"beside both", {70, 20, 30, 40}, false, false},
        {"empty, across the shared edge", {39, 30, 0, 1}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frame.collideA(&c.box), c.active) << c.what;
        EXPECT_EQ(frame.collideP(&c.box), c.passive) << c.what;
        EXPECT_FALSE(unarmed.collideA(&c.box)) << c.what << ": a frame without strike never attacks";
    }
}

}  // namespace

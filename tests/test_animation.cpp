// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Animation: the cursor, pinning in place, answers of the current frame, deep assignment, and an
// animation without frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "Animation/Animation.h"
#include "Animation/AnimationFrame.h"
#include "Toolbox.h"
#include "gui/sprite.h"
#include "support/rects.h"
#include "support/sdl_test.h"

namespace {

using Pos = std::pair<int, int>;

using testsupport::expectRect;
using testsupport::expectRects;

class AnimationTest : public testing::Test {
  protected:
    void SetUp() override {
        _texture =
            SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
        ASSERT_NE(_texture, nullptr) << SDL_GetError();
    }
    void TearDown() override { SDL_DestroyTexture(_texture); }

    // A robot frame standing at c: the 50 x 100 box as picture and body, and, if asked, a reach over
    // the box's top rows.
    AnimationFrame* frame(const Pos& c, bool reach = false) const {
        const Sprite sprite(createRect(c.first, c.second, 50, 100), _texture);
        SDL_Rect body{c.first, c.second, 50, 100};
        SDL_Rect top{c.first, c.second, 50, 33};
        std::vector<SDL_Rect*> active;
        if (reach) active.push_back(&top);
        return new AnimationFrame(sprite, {&body}, active, c);
    }
    std::vector<AnimationFrame*> frames(const std::vector<Pos>& centres) const {
        std::vector<AnimationFrame*> out;
        for (const Pos& c : centres) out.push_back(frame(c));
        return out;
    }

    testsupport::SdlRenderer _renderer;
    SDL_Texture* _texture = nullptr;
};

TEST_F(AnimationTest, CursorHandsOutTheCurrentCentreThenStopsOnTheLastFrame) {
    const Pos c0(0, 0), c1(40, -37), c2(80, -75);
    Animation a("Hop", frames({c0, c1, c2}));
    EXPECT_EQ(a.progress(), 1u);
    EXPECT_TRUE(a.inProgress());

    const struct {
        Pos returned;
        unsigned int progress;
        bool inProgress;
    } steps[] = {{c0, 2, true}, {c1, 3, false}, {c2, 3, false}, {c2, 3, false}, {c2, 3, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message()
                     << "call returning (" << step.returned.first << ", " << step.returned.second << ")");
        EXPECT_EQ(a.nextFrame(), step.returned);
        EXPECT_EQ(a.progress(), step.progress);
        EXPECT_EQ(a.inProgress(), step.inProgress);
        EXPECT_EQ(a.getFrame(), a.getFrame(step.progress - 1));
    }
}

TEST_F(AnimationTest, NewAnimationStandsOnItsFirstFrame) {
    for (unsigned int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(testing::Message() << n << " frames");
        std::vector<AnimationFrame*> given;
        for (unsigned int i = 0; i < n; ++i) given.push_back(frame({static_cast<int>(10 * i), 0}));
        const Animation a("Walk", given);
        EXPECT_EQ(a.name(), "Walk");
        EXPECT_EQ(a.duration(), n);
        EXPECT_EQ(a.progress(), 1u);
        EXPECT_EQ(a.getFrame(), given[0]);
        EXPECT_EQ(a.inProgress(), n >= 2);
        // The frames are the ones given, in the order given; past the end there is none.
        for (unsigned int i = 0; i < n; ++i) EXPECT_EQ(a.getFrame(i), given[i]);
        EXPECT_EQ(a.getFrame(n), nullptr);
        EXPECT_EQ(a.getFrame(n + 1), nullptr);
        EXPECT_EQ(a.getFrame(UINT_MAX), nullptr);
    }
}

TEST_F(AnimationTest, OneFrameAnimationIsNeverInProgress) {
    Animation a("Fall", frames({{50, 270}}));
    for (int call = 0; call < 4; ++call) {
        EXPECT_FALSE(a.inProgress());
        EXPECT_EQ(a.nextFrame(), Pos(50, 270));
        EXPECT_EQ(a.progress(), 1u);
    }
}

TEST_F(AnimationTest, HoldPosPinsEveryFrameWithItsPictureAndHitboxes) {
    const std::vector<Pos> centres{{0, 0}, {40, -37}, {80, -75}, {120, -150}};
    std::vector<AnimationFrame*> given = frames(centres);
    given.push_back(frame({-51, 333}, true));
    Animation a("Right Jump", given);
    a.nextFrame();  // frames already played move too

    const Pos pin(100, 200);
    a.holdPos(pin);
    EXPECT_EQ(a.progress(), 2u);
    for (unsigned int i = 0; i < a.duration(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        const AnimationFrame* f = a.getFrame(i);
        EXPECT_EQ(f->center(), pin);
        // Each frame was built at its own centre, so each now has the body and picture at the pin.
        expectRect(f->sprite().getRect(), {100, 200, 50, 100});
        ASSERT_EQ(f->pHitBox().size(), 1u);
        expectRect(f->pHitBox()[0], {100, 200, 50, 100});
        ASSERT_EQ(f->aHitBox().size(), i == 4 ? 1u : 0u);
        if (i == 4) expectRect(f->aHitBox()[0], {100, 200, 50, 33});
    }
    for (int call = 0; call < 6; ++call) EXPECT_EQ(a.nextFrame(), pin);
}

TEST_F(AnimationTest, DrawingAndCollisionFollowTheCurrentFrame) {
    // No reach, then a reach over the top rows, then at rest without one, as an attack goes.
    Animation a("Attack Right", {frame({50, 250}), frame({50, 250}, true), frame({300, 250})});
    const Animation& view = a;
    const SDL_Rect head{60, 260, 5, 5};
    const SDL_Rect farBody{320, 300, 5, 5};

    const struct {
        bool headHit, headTouched, farBodyTouched;
    } expected[] = {{false, true, false}, {true, true, false}, {false, false, true}};
    for (unsigned int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        EXPECT_EQ(a.collideA(&head), expected[i].headHit);
        EXPECT_EQ(a.collideP(&head), expected[i].headTouched);
        EXPECT_EQ(a.collideP(&farBody), expected[i].farBodyTouched);
        EXPECT_FALSE(a.collideA(&farBody));
        EXPECT_EQ(&a.sprite(), &a.getFrame(i)->sprite());
        EXPECT_EQ(&view.sprite(), &a.getFrame(i)->sprite());
        a.nextFrame();
    }
}

// Copies in general: tests/test_copies.cpp. An animation assigned mid-way keeps the source's place, and
// from then on each moves on, and is pinned, alone.
TEST_F(AnimationTest, AssignmentMidAnimationKeepsThePlaceAndMovesOnAlone) {
    std::vector<AnimationFrame*> given = frames({{0, 0}, {0, -75}});
    given.push_back(frame({0, -150}, true));
    given.push_back(frame({0, -75}, true));
    Animation source("Jump", given);
    source.nextFrame();
    source.nextFrame();
    ASSERT_EQ(source.progress(), 3u);

    Animation copy("Stand", frames({{500, 500}}));
    copy = source;
    EXPECT_EQ(copy.name(), "Jump");
    EXPECT_EQ(copy.duration(), 4u);
    EXPECT_EQ(copy.progress(), 3u);

    EXPECT_EQ(copy.nextFrame(), Pos(0, -150));
    EXPECT_EQ(copy.progress(), 4u);
    EXPECT_EQ(source.progress(), 3u);
    copy.holdPos({7, 7});
    EXPECT_EQ(source.nextFrame(), Pos(0, -150));
    expectRect(source.getFrame(3)->aHitBox()[0], {0, -75, 50, 33});
}

// The game never builds one, but an animation without frames must not bring the game down.
TEST_F(AnimationTest, AnimationWithoutFramesIsHarmless) {
    Animation empty("Nothing", {});
    const Animation& view = empty;
    const SDL_Rect everything{-1000, -1000, 5000, 5000};
    EXPECT_EQ(empty.duration(), 0u);
    EXPECT_EQ(empty.getFrame(), nullptr);
    EXPECT_EQ(empty.getFrame(0), nullptr);
    EXPECT_FALSE(empty.inProgress());
    for (int call = 0; call < 3; ++call) EXPECT_EQ(empty.nextFrame(), Pos(0, 0));
    EXPECT_FALSE(empty.collideA(&everything));
    EXPECT_FALSE(empty.collideP(&everything));
    EXPECT_EQ(empty.sprite().getRect(), nullptr);
    EXPECT_EQ(empty.sprite().getTexture(), nullptr);
    EXPECT_EQ(view.sprite().getRect(), nullptr);
    empty.holdPos({10, 10});

    // Assignment in both directions.
    Animation full("Crouch", frames({{50, 250}, {50, 250}}));
    empty = full;
    EXPECT_EQ(empty.duration(), 2u);
    EXPECT_TRUE(*empty.getFrame(1) == *full.getFrame(1));
    full = Animation("Nothing", {});
    EXPECT_EQ(full.duration(), 0u);
    EXPECT_EQ(full.getFrame(), nullptr);
    EXPECT_EQ(full.nextFrame(), Pos(0, 0));
}

// Every frame goes with its animation, the ones not yet shown included, also when the animation is
// deleted through either interface (LeakSanitizer reports any frame left behind).
TEST_F(AnimationTest, DeletingAnAnimationDeletesAllItsFrames) {
    Animation* walk =
        new Animation("Right Move", frames({{0, 0}, {0, 0}, {20, 0}, {20, 0}, {40, 0}, {40, 0}}));
    walk->nextFrame();
    delete walk;

    Drawable* drawable = new Animation("Jump", frames({{0, 0}, {0, -75}}));
    delete drawable;
    Collidable* collidable = new Animation("Attack Left", {frame({0, 0}, true), frame({0, 0})});
    delete collidable;
}

}  // namespace

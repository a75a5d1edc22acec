// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// AnimationFrame: what it owns, how it moves, when two frames are the same, and what it collides with.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Animation/AnimationFrame.h"
#include "Toolbox.h"
#include "gui/sprite.h"
#include "support/rects.h"
#include "support/sdl_test.h"

namespace {

using Pos = std::pair<int, int>;

// Rectangles the test owns, freed when it goes: what a caller hands to a frame's constructor.
class CallerRects {
  public:
    // Makes one heap rectangle for each value, in the order given; an empty list leaves nothing to
    // free.
    explicit CallerRects(const std::vector<SDL_Rect>& values) {
        for (const SDL_Rect& r : values) _rects.push_back(createRect(r.x, r.y, r.w, r.h));
    }
    // These deletes run as soon as the object goes, in makeFrame before the new frame is used, so
    // a frame that kept the caller's pointers would be left with freed rectangles.
    ~CallerRects() {
        for (SDL_Rect* r : _rects) delete r;
    }
    // A copy would hold the same pointers, and both destructors would delete them.
    CallerRects(const CallerRects&) = delete;
    CallerRects& operator=(const CallerRects&) = delete;

    // The list itself cannot be changed through this, but the rectangles it points to can, which
    // the constructor test uses to write into them.
    const std::vector<SDL_Rect*>& get() const { return _rects; }

  private:
    std::vector<SDL_Rect*> _rects;
};

// The parts of a frame as plain values, so that a test can alter one part before building, or work
// out the expected result from the same numbers. The texture is only borrowed: the fixture
// destroys it.
struct FrameValues {
    SDL_Rect sprite;
    SDL_Texture* texture;
    std::vector<SDL_Rect> passive;
    std::vector<SDL_Rect> active;
    Pos center;
};

// The rectangles made here are deleted on return, so whatever the tests read from the returned
// frame afterwards has to be the frame's own copy.
AnimationFrame makeFrame(const FrameValues& v) {
    const CallerRects passive(v.passive);
    const CallerRects active(v.active);
    const Sprite sprite(createRect(v.sprite.x, v.sprite.y, v.sprite.w, v.sprite.h), v.texture);
    return AnimationFrame(sprite, passive.get(), active.get(), v.center);
}

using testsupport::expectRect;
using testsupport::expectRects;

// Every rectangle a frame holds: its sprite's, then its passive and active hitboxes.
std::vector<const SDL_Rect*> rectsOf(const AnimationFrame& f) {
    // The pointers are borrowed from the frame and are good only while it lives. Callers compare
    // them as addresses, to tell a copied rectangle from a shared one.
    std::vector<const SDL_Rect*> all{f.sprite().getRect()};
    all.insert(all.end(), f.pHitBox().begin(), f.pHitBox().end());
    all.insert(all.end(), f.aHitBox().begin(), f.aHitBox().end());
    return all;
}

// Shifts the corner and keeps the size: {-40, 20, 50, 33} moved by (-10, -20) becomes {-50, 0, 50,
// 33}.
SDL_Rect moved(SDL_Rect r, int dx, int dy) { return SDL_Rect{r.x + dx, r.y + dy, r.w, r.h}; }

// The same shift for a whole list, order kept; the call inside picks the overload for a single
// rectangle.
std::vector<SDL_Rect> moved(const std::vector<SDL_Rect>& rects, int dx, int dy) {
    std::vector<SDL_Rect> out;
    for (const SDL_Rect& r : rects) out.push_back(moved(r, dx, dy));
    return out;
}

class AnimationFrameTest : public testing::Test {
  protected:
    void SetUp() override {
        // Both textures have the same format and size, so a frame using one differs from a frame
        // using the other only by which texture it names.
        _texture = makeTexture();
        _other = makeTexture();
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the textures go while
    // their renderer still exists.
    void TearDown() override {
        SDL_DestroyTexture(_texture);
        SDL_DestroyTexture(_other);
    }
    SDL_Texture* makeTexture() {
        SDL_Texture* t =
            SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
        // An ASSERT_ macro returns without a value and would not compile in a function that
        // returns a pointer, so a failure is recorded and the null texture is handed back.
        EXPECT_NE(t, nullptr) << SDL_GetError();
        return t;
    }
    // Three body and two attack hitboxes, as many as equality and translation need to see.
    FrameValues robot() const {
        // Built afresh on each call, so a test may change its copy freely. The hitboxes within a
        // list all differ, which makes a swap of two visible, and one attack box starts at a
        // negative x.
        return {{10, 20, 50, 100},
                _texture,
                {{10, 20, 50, 100}, {10, 53, 50, 66}, {0, 0, 5, 5}},
                {{10, 20, 50, 33}, {-40, 20, 50, 33}},
                {10, 20}};
    }

    testsupport::SdlRenderer _renderer;
    SDL_Texture* _texture = nullptr;
    SDL_Texture* _other = nullptr;
};

// Copying is checked in three ways: the frame's rectangles have other addresses than the caller's,
// writing to the caller's does not reach the frame, and destroying the frame does not disturb the
// caller's.
TEST_F(AnimationFrameTest, ConstructorCopiesEverythingAndLeavesTheCallersRectanglesToTheCaller) {
    Sprite s(createRect(10, 20, 30, 40), _texture);
    const CallerRects passive({{10, 20, 30, 40}, {1, 2, 3, 4}});
    const CallerRects active({{5, 6, 7, 8}});
    {
        // The surrounding braces end the frame's life before the caller's rectangles are read
        // again below.
        AnimationFrame f(s, passive.get(), active.get(), {10, 20});
        EXPECT_TRUE(f.sprite() == s);
        EXPECT_EQ(f.sprite().getTexture(), _texture);
        // Equal by value above and at another address here: together these show a copy of the
        // sprite's rectangle.
        EXPECT_NE(f.sprite().getRect(), s.getRect());
        EXPECT_EQ(f.center(), Pos(10, 20));
        expectRects(f.pHitBox(), {{10, 20, 30, 40}, {1, 2, 3, 4}});
        expectRects(f.aHitBox(), {{5, 6, 7, 8}});
        // Searches by address: reaching end() means that the frame's rectangle is none of the
        // caller's.
        for (const SDL_Rect* r : rectsOf(f)) {
            EXPECT_EQ(std::find(passive.get().begin(), passive.get().end(), r), passive.get().end());
            EXPECT_EQ(std::find(active.get().begin(), active.get().end(), r), active.get().end());
        }

        // The caller's rectangles are still the caller's: changing them leaves the frame alone.
        s.getRect()->x = 99;
        passive.get()[0]->w = 1;
        active.get()[0]->y = 70;
        expectRect(f.sprite().getRect(), {10, 20, 30, 40});
        expectRects(f.pHitBox(), {{10, 20, 30, 40}, {1, 2, 3, 4}});
        expectRects(f.aHitBox(), {{5, 6, 7, 8}});
    }
    // The frame is gone; the caller's rectangles are intact (a frame freeing them shows up under ASan).
    expectRect(s.getRect(), {99, 20, 30, 40});
    // The width 1 and the y of 70 written inside the block are still there.
    expectRect(passive.get()[0], {10, 20, 1, 40});
    expectRect(active.get()[0], {5, 70, 7, 8});
}

TEST_F(AnimationFrameTest, AddedHitboxesAreAdoptedAndAppended) {
    AnimationFrame f = makeFrame(robot());
    SDL_Rect* p = createRect(10, 20, 30, 40);
    SDL_Rect* a = createRect(1, 2, 3, 4);
    // From here on the frame owns both rectangles, so the test must not delete them, and they have
    // to come from the heap.
    f.addPHitbox(p);
    f.addAHitbox(a);

    // The frame holds the very rectangles and frees them itself (LeakSanitizer watches).
    ASSERT_EQ(f.pHitBox().size(), 4u);
    // The two attack boxes of robot() and the added one. The size checks are ASSERTs because
    // back() on an empty list is undefined.
    ASSERT_EQ(f.aHitBox().size(), 3u);
    EXPECT_EQ(f.pHitBox().back(), p);
    EXPECT_EQ(f.aHitBox().back(), a);
    const SDL_Rect sameAsP{10, 20, 30, 40};
    expectRect(f.pHitBox().back(), sameAsP);
    expectRects(f.pHitBox(), {{10, 20, 50, 100}, {10, 53, 50, 66}, {0, 0, 5, 5}, {10, 20, 30, 40}});
    expectRects(f.aHitBox(), {{10, 20, 50, 33}, {-40, 20, 50, 33}, {1, 2, 3, 4}});
}

// The targets are absolute positions and must not be empty, since the test reads the last one. dx
// and dy are that last target minus the starting centre (10, 20): for (-51, 333) they are -61 and
// 313.
struct TranslateCase {
    const char* name;
    std::vector<Pos> targets;
    int dx, dy;  // from the centre the frame had before all the moves
};
// ctest lists a case by its name rather than by its bytes.
void PrintTo(const TranslateCase& c, std::ostream* os) { *os << c.name; }

class AnimationFrameTranslate : public AnimationFrameTest,
                                public testing::WithParamInterface<TranslateCase> {};

// The expected rectangles are worked out from the starting values with one shift, whatever the
// number of moves, so an error that builds up from move to move would show.
TEST_P(AnimationFrameTranslate, MovesCentreHitboxesAndPictureTogether) {
    const TranslateCase& c = GetParam();
    const FrameValues v = robot();
    AnimationFrame f = makeFrame(v);
    // Adopted hitboxes move like copied ones.
    f.addPHitbox(createRect(10, 20, 30, 40));
    f.addAHitbox(createRect(10, 20, 30, 40));
    for (const Pos& target : c.targets) f.translate(target);

    EXPECT_EQ(f.center(), c.targets.back());
    std::vector<SDL_Rect> passive = v.passive;
    std::vector<SDL_Rect> active = v.active;
    // Added hitboxes stand at the end of the frame's lists, so the expected ones are appended too.
    // With the shift (-61, 313) this one ends at {-51, 333, 30, 40}.
    passive.push_back({10, 20, 30, 40});
    active.push_back({10, 20, 30, 40});
    expectRects(f.pHitBox(), moved(passive, c.dx, c.dy));
    expectRects(f.aHitBox(), moved(active, c.dx, c.dy));
    expectRect(f.sprite().getRect(), moved(v.sprite, c.dx, c.dy));
    EXPECT_EQ(f.sprite().getTexture(), _texture);
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, AnimationFrameTranslate,
                         testing::Values(TranslateCase{"ToOrigin", {{0, 0}}, -10, -20},
                                         TranslateCase{"ToItsOwnCentre", {{10, 20}}, 0, 0},
                                         TranslateCase{
                                             "TwiceIsTheLastTarget", {{100, -5}, {-51, 333}}, -61, 313},
                                         TranslateCase{"AwayAndBack", {{700, 700}, {10, 20}}, 0, 0}),
                         [](const testing::TestParamInfo<TranslateCase>& info) { return info.param.name; });

// One edit to the values of robot() and whether the frame still equals the unedited one. The
// second texture comes as an argument because it exists only once the fixture is set up, long
// after the cases are listed.
struct EqualityCase {
    const char* name;
    std::function<void(FrameValues&, SDL_Texture* other)> change;
    bool equal;
};
// GoogleTest finds this function through the type of its argument, so it has to stay in the same
// namespace as the type.
void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

class AnimationFrameEquality : public AnimationFrameTest, public testing::WithParamInterface<EqualityCase> {};

// Each frame is built from its own call of robot(), so even equal frames share no rectangle, and
// comparing addresses instead of values would fail the SameValues case.
TEST_P(AnimationFrameEquality, ComparesEveryPartByValueInOrder) {
    const EqualityCase& c = GetParam();
    FrameValues changed = robot();
    c.change(changed, _other);
    const AnimationFrame a = makeFrame(robot());
    const AnimationFrame b = makeFrame(changed);
    // Both ways round: a longer list on either side must not be read past the shorter one.
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(b == a, c.equal);
    EXPECT_TRUE(a == a);
}

// Apart from SameValues and the box that changes lists, each case alters a single part and leaves
// the rest alone. The centre cases, for instance, keep every rectangle in place, so equality has
// to look at the centre itself.
INSTANTIATE_TEST_SUITE_P(
    Criteria, AnimationFrameEquality,
    testing::Values(
        EqualityCase{"SameValues", [](FrameValues&, SDL_Texture*) {}, true},
        EqualityCase{"CentreX", [](FrameValues& v, SDL_Texture*) { ++v.center.first; }, false},
        EqualityCase{"CentreY", [](FrameValues& v, SDL_Texture*) { --v.center.second; }, false},
        EqualityCase{"Texture", [](FrameValues& v, SDL_Texture* other) { v.texture = other; }, false},
        EqualityCase{"SpriteX", [](FrameValues& v, SDL_Texture*) { ++v.sprite.x; }, false},
        EqualityCase{"SpriteY", [](FrameValues& v, SDL_Texture*) { ++v.sprite.y; }, false},
        EqualityCase{"SpriteW", [](FrameValues& v, SDL_Texture*) { ++v.sprite.w; }, false},
        EqualityCase{"SpriteH", [](FrameValues& v, SDL_Texture*) { ++v.sprite.h; }, false},
        EqualityCase{"ExtraPassive",
                     [](FrameValues& v, SDL_Texture*) {
                         // The same value as the last body hitbox already there, so the lists
                         // differ only in length.
                         v.passive.push_back({0, 0, 5, 5});
                     },
                     false},
        EqualityCase{"MissingPassive", [](FrameValues& v, SDL_Texture*) { v.passive.pop_back(); }, false},
        EqualityCase{"ExtraActive",
                     [](FrameValues& v, SDL_Texture*) {
                         // Again a repeat of the last box in its list, leaving the length as the
                         // only difference.
                         v.active.push_back({-40, 20, 50, 33});
                     },
                     false},
        EqualityCase{"NoActive", [](FrameValues& v, SDL_Texture*) { v.active.clear(); }, false},
        EqualityCase{"PassiveValue", [](FrameValues& v, SDL_Texture*) { ++v.passive[1].h; }, false},
        EqualityCase{"ActiveValue", [](FrameValues& v, SDL_Texture*) { v.active[0].w = 75; }, false},
        // The last hitbox of each list counts as much as the others.
        EqualityCase{"LastPassiveValue", [](FrameValues& v, SDL_Texture*) { ++v.passive.back().x; }, false},
        EqualityCase{"LastActiveValue", [](FrameValues& v, SDL_Texture*) { --v.active.back().y; }, false},
        EqualityCase{"PassiveOrder",
                     [](FrameValues& v, SDL_Texture*) { std::swap(v.passive[0], v.passive[1]); }, false},
        EqualityCase{"ActiveOrder", [](FrameValues& v, SDL_Texture*) { std::swap(v.active[0], v.active[1]); },
                     false},
        // A hitbox moved from one list to the other keeps the total but not the lists.
        EqualityCase{"HitboxInTheOtherList",
                     [](FrameValues& v, SDL_Texture*) {
                         // The copy has to come before the pop, which destroys the element. The
                         // lists go from 3 and 2 boxes to 2 and 3.
                         v.active.push_back(v.passive.back());
                         v.passive.pop_back();
                     },
                     false}),
    [](const testing::TestParamInfo<EqualityCase>& info) { return info.param.name; });

struct CollisionCase {
    const char* name;
    SDL_Rect box;
    // The expected answers of collideA and collideP, in that order.
    bool active, passive;
};
void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }

class AnimationFrameCollision : public AnimationFrameTest,
                                public testing::WithParamInterface<CollisionCase> {};

// Body at (10, 20, 30, 40), reach at (100, 20, 30, 40), picture far away at (500, 500, 50, 100): each
// question sees only its own hitboxes, and the picture itself never collides. (Which rectangles meet is
// the rule of tests/test_geometry.cpp.)
TEST_P(AnimationFrameCollision, TouchesOnlyOverlappingHitboxes) {
    const CollisionCase& c = GetParam();
    // The body covers x 10 to 39 and the reach 100 to 129, so a box can meet either one alone.
    const AnimationFrame f =
        makeFrame({{500, 500, 50, 100}, _texture, {{10, 20, 30, 40}}, {{100, 20, 30, 40}}, {10, 20}});
    EXPECT_EQ(f.collideA(&c.box), c.active);
    EXPECT_EQ(f.collideP(&c.box), c.passive);
}

// ReachsFirstPixel covers x 90 to 100 and y 10 to 20, so it shares just the pixel (100, 20) with
// the reach; one pixel less in width or height and it would miss.
INSTANTIATE_TEST_SUITE_P(Boxes, AnimationFrameCollision,
                         testing::Values(CollisionCase{"EqualToBody", {10, 20, 30, 40}, false, true},
                                         CollisionCase{"EqualToReach", {100, 20, 30, 40}, true, false},
                                         CollisionCase{"CoveringBoth", {0, 0, 200, 200}, true, true},
                                         CollisionCase{"ReachsFirstPixel", {90, 10, 11, 11}, true, false},
                                         CollisionCase{"OnThePicture", {500, 500, 50, 100}, false, false}),
                         [](const testing::TestParamInfo<CollisionCase>& info) { return info.param.name; });

// One frame has a body but no reach, the other has no hitboxes at all. The box spans -1000 to 3999
// both ways and so covers the picture too: a hit on the second frame could only come from the
// picture.
TEST_F(AnimationFrameTest, FrameWithoutActiveHitboxNeverHits) {
    const AnimationFrame body = makeFrame({{10, 20, 50, 100}, _texture, {{10, 20, 50, 100}}, {}, {10, 20}});
    const AnimationFrame bare = makeFrame({{10, 20, 50, 100}, _texture, {}, {}, {10, 20}});
    const SDL_Rect everything{-1000, -1000, 5000, 5000};
    EXPECT_FALSE(body.collideA(&everything));
    EXPECT_TRUE(body.collideP(&everything));
    EXPECT_FALSE(bare.collideA(&everything));
    EXPECT_FALSE(bare.collideP(&everything));
}

}  // namespace

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Every value type that owns rectangles copies them: a copy (made new, where the type allows it, or
// assigned over an existing value) equals its source, owns none of the source's rectangles, changes
// independently of it and outlives it, and an assignment releases what the target held (the leak check
// of the sanitizer build watches that). Self-assignment keeps the value. One typed suite; each type
// brings a factory of two different values, its every rectangle and its equality.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Animation/Animation.h"
#include "Animation/AnimationFrame.h"
#include "Drawable.h"
#include "GameEnv/Obstacle.h"
#include "GameEnv/World.h"
#include "Toolbox.h"
#include "gui/sprite.h"
#include "support/rects.h"
#include "support/sdl_test.h"

namespace {

using Pos = std::pair<int, int>;

// Two real, distinct textures: sprites compare textures by identity.
struct Textures {
    SDL_Texture* a;
    SDL_Texture* b;
};

// Rectangles the factory owns only until the value it builds has taken copies.
std::vector<SDL_Rect*> newRects(const std::vector<SDL_Rect>& values) {
    std::vector<SDL_Rect*> rects;
    for (const SDL_Rect& r : values) rects.push_back(createRect(r.x, r.y, r.w, r.h));
    return rects;
}

void deleteRects(const std::vector<SDL_Rect*>& rects) {
    for (SDL_Rect* r : rects) delete r;
}

AnimationFrame* newFrame(SDL_Texture* texture, int at, size_t passive, size_t active) {
    Sprite picture(createRect(at, at, 50, 100), texture);
    std::vector<SDL_Rect> p, a;
    for (size_t i = 0; i < passive; ++i) p.push_back({at + static_cast<int>(i), at, 50, 100});
    for (size_t i = 0; i < active; ++i) a.push_back({at - 50, at + static_cast<int>(i), 50, 33});
    const std::vector<SDL_Rect*> pRects = newRects(p);
    const std::vector<SDL_Rect*> aRects = newRects(a);
    AnimationFrame* f = new AnimationFrame(picture, pRects, aRects, {at, at});
    deleteRects(pRects);
    deleteRects(aRects);
    return f;
}

Obstacle* newObstacle(SDL_Texture* texture, const SDL_Rect& box, const SDL_Rect& picture) {
    Sprite s(createRect(picture.x, picture.y, picture.w, picture.h), texture);
    return new Obstacle(s, createRect(box.x, box.y, box.w, box.h));
}

// The picture's rectangle, which a test changes to tell a copy from its source.
SDL_Rect* pictureOf(Sprite& s) { return s.getRect(); }
SDL_Rect* pictureOf(Drawable& d) { return d.sprite().getRect(); }

template <typename T>
struct Kind;

template <>
struct Kind<Sprite> {
    static constexpr const char* kName = "Sprite";
    static Sprite* source(const Textures& t) { return new Sprite(createRect(10, 20, 30, 40), t.a); }
    static Sprite* other(const Textures& t) { return new Sprite(createRect(1, 2, 3, 4), t.b); }
    static std::vector<const SDL_Rect*> rects(const Sprite& s) { return {s.getRect()}; }
    static bool same(const Sprite& x, const Sprite& y) { return x == y; }
};

template <>
struct Kind<Obstacle> {
    static constexpr const char* kName = "Obstacle";
    static Obstacle* source(const Textures& t) {
        return newObstacle(t.a, {300, 350, 100, 101}, {300, 340, 100, 111});
    }
    static Obstacle* other(const Textures& t) { return newObstacle(t.b, {1, 2, 3, 4}, {5, 6, 7, 8}); }
    static std::vector<const SDL_Rect*> rects(Obstacle& o) { return {o.box(), o.sprite().getRect()}; }
    static bool same(Obstacle& x, Obstacle& y) {
        return *x.box() == *y.box() && x.sprite() == y.sprite() && x.center() == y.center();
    }
};

template <>
struct Kind<AnimationFrame> {
    static constexpr const char* kName = "AnimationFrame";
    static AnimationFrame* source(const Textures& t) { return newFrame(t.a, 10, 2, 1); }
    // More hitboxes than the source, so that an assignment must release some.
    static AnimationFrame* other(const Textures& t) { return newFrame(t.b, 500, 5, 3); }
    static std::vector<const SDL_Rect*> rects(const AnimationFrame& f) {
        std::vector<const SDL_Rect*> all{f.sprite().getRect()};
        all.insert(all.end(), f.pHitBox().begin(), f.pHitBox().end());
        all.insert(all.end(), f.aHitBox().begin(), f.aHitBox().end());
        return all;
    }
    static bool same(const AnimationFrame& x, const AnimationFrame& y) {
        return x == y && x.center() == y.center();
    }
};

template <>
struct Kind<Animation> {
    static constexpr const char* kName = "Animation";
    // Two frames in, so that the copy must keep where it is.
    static Animation* source(const Textures& t) {
        Animation* a = new Animation("Jump", {newFrame(t.a, 0, 1, 0), newFrame(t.a, 40, 1, 1),
                                              newFrame(t.a, 80, 1, 0), newFrame(t.a, 120, 1, 0)});
        a->nextFrame();
        a->nextFrame();
        return a;
    }
    static Animation* other(const Textures& t) {
        return new Animation("Stand", {newFrame(t.b, 500, 3, 2), newFrame(t.b, 600, 3, 2)});
    }
    static std::vector<const SDL_Rect*> rects(const Animation& a) {
        std::vector<const SDL_Rect*> all;
        for (unsigned int i = 0; i < a.duration(); ++i) {
            const std::vector<const SDL_Rect*> r = Kind<AnimationFrame>::rects(*a.getFrame(i));
            all.insert(all.end(), r.begin(), r.end());
        }
        return all;
    }
    static bool same(const Animation& x, const Animation& y) {
        if (x.name() != y.name() || x.duration() != y.duration() || x.progress() != y.progress())
            return false;
        for (unsigned int i = 0; i < x.duration(); ++i)
            if (x.getFrame(i) == y.getFrame(i) || !Kind<AnimationFrame>::same(*x.getFrame(i), *y.getFrame(i)))
                return false;
        return true;
    }
};

template <>
struct Kind<World> {
    static constexpr const char* kName = "World";
    static World* make(const Textures& t, const char* name, const std::vector<SDL_Rect>& boxes,
                       SDL_Texture* texture) {
        std::vector<Obstacle*> obstacles;
        for (const SDL_Rect& box : boxes) obstacles.push_back(newObstacle(texture, box, box));
        const Sprite background(createRect(0, 0, 1280, 720), texture == t.a ? t.b : t.a);
        World* w = new World(name, background, obstacles);
        for (Obstacle* o : obstacles) delete o;
        return w;
    }
    static World* source(const Textures& t) {
        return make(t, "Sky World", {{-30, -10, 40, 730}, {440, 0, 400, 100}, {50, 520, 200, 60}}, t.a);
    }
    // Four obstacles, one more than the source, so that an assignment must release some.
    static World* other(const Textures& t) {
        return make(t, "Target", {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}}, t.b);
    }
    static std::vector<const SDL_Rect*> rects(const World& w) {
        std::vector<const SDL_Rect*> all{w.sprite().getRect()};
        for (Obstacle* o : w.obstacles()) {
            const std::vector<const SDL_Rect*> r = Kind<Obstacle>::rects(*o);
            all.insert(all.end(), r.begin(), r.end());
        }
        return all;
    }
    static bool same(const World& x, const World& y) {
        if (x.name() != y.name() || !(x.sprite() == y.sprite()) ||
            x.obstacles().size() != y.obstacles().size())
            return false;
        for (size_t i = 0; i < x.obstacles().size(); ++i)
            if (x.obstacles()[i] == y.obstacles()[i] ||
                !Kind<Obstacle>::same(*x.obstacles()[i], *y.obstacles()[i]))
                return false;
        return true;
    }
};

// Names each type's tests after the type.
struct KindNames {
    template <typename T>
    static std::string GetName(int) {
        return Kind<T>::kName;
    }
};

template <typename T>
class Copies : public testing::Test {
  protected:
    void SetUp() override {
        _textures.a = testsupport::solidTexture(_sdl.get(), 255, 0, 0);
        _textures.b = testsupport::solidTexture(_sdl.get(), 255, 0, 0);  // same contents, another texture
        ASSERT_NE(_textures.a, nullptr);
        ASSERT_NE(_textures.b, nullptr);
    }
    void TearDown() override {
        SDL_DestroyTexture(_textures.a);
        SDL_DestroyTexture(_textures.b);
    }

    // The copy equals the source, shares none of its rectangles, and changing either leaves the other.
    static void expectIndependentCopy(T& copy, T& source) {
        EXPECT_TRUE(Kind<T>::same(copy, source));
        const std::vector<const SDL_Rect*> mine = Kind<T>::rects(copy);
        const std::vector<const SDL_Rect*> theirs = Kind<T>::rects(source);
        ASSERT_EQ(mine.size(), theirs.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(std::find(theirs.begin(), theirs.end(), mine[i]), theirs.end()) << "a shared rectangle";
            EXPECT_EQ(std::find(mine.begin() + i + 1, mine.end(), mine[i]), mine.end())
                << "one rectangle twice";
        }
        pictureOf(copy)->x += 1;
        EXPECT_FALSE(Kind<T>::same(copy, source)) << "a change to the copy";
        pictureOf(copy)->x -= 1;
        pictureOf(source)->h += 1;
        EXPECT_FALSE(Kind<T>::same(copy, source)) << "a change to the source";
        pictureOf(source)->h -= 1;
    }

    // The copy is still whole once its source is gone (the sanitizer build sees any use of freed memory).
    static void expectOutlives(T& copy, const Textures& t) {
        T* again = Kind<T>::source(t);
        EXPECT_TRUE(Kind<T>::same(copy, *again));
        delete again;
    }

    testsupport::SdlRenderer _sdl;
    Textures _textures{nullptr, nullptr};
};

using CopiedTypes = testing::Types<Sprite, Obstacle, AnimationFrame, Animation, World>;
TYPED_TEST_SUITE(Copies, CopiedTypes, KindNames);
// Animations and worlds are only ever assigned: nothing makes one new from another.
template <typename T>
using CopiesMadeNew = Copies<T>;
using NewlyCopiedTypes = testing::Types<Sprite, Obstacle, AnimationFrame>;
TYPED_TEST_SUITE(CopiesMadeNew, NewlyCopiedTypes, KindNames);
static_assert(!std::is_constructible_v<Animation, Animation&> && !std::is_constructible_v<World, World&>);

TYPED_TEST(CopiesMadeNew, IsEqualIndependentAndOutlivesItsSource) {
    TypeParam* source = Kind<TypeParam>::source(this->_textures);
    TypeParam copy(*source);
    this->expectIndependentCopy(copy, *source);
    delete source;
    this->expectOutlives(copy, this->_textures);
}

TYPED_TEST(Copies, AssignedReplacesTheOldValueAndOutlivesItsSource) {
    TypeParam* source = Kind<TypeParam>::source(this->_textures);
    TypeParam* target = Kind<TypeParam>::other(this->_textures);
    ASSERT_FALSE(Kind<TypeParam>::same(*target, *source));
    *target = *source;
    this->expectIndependentCopy(*target, *source);
    delete source;
    this->expectOutlives(*target, this->_textures);
    delete target;
}

TYPED_TEST(Copies, AssignedToItselfKeepsTheValue) {
    TypeParam* value = Kind<TypeParam>::source(this->_textures);
    TypeParam& alias = *value;  // through an alias, as self-assignment happens in practice
    *value = alias;
    this->expectOutlives(*value, this->_textures);
    delete value;
}

}  // namespace

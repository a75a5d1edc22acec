// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// AnimationBuilder: the robot pictures of its table (their loading: tests/test_picture_loading.cpp), the
// frame factory and how a frame table becomes an animation.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Animation/Animation.h"
#include "Animation/AnimationBuilder.h"
#include "Animation/AnimationFrame.h"
#include "Toolbox.h"
#include "support/rects.h"
#include "support/sdl_test.h"

namespace {

using Pos = std::pair<int, int>;

// The builder's own table: the tests check what it loads, they do not keep a second list.
const Table<Picture> kPictures = AnimationBuilder::pictures();

using testsupport::expectRect;
using testsupport::expectRects;

class AnimationBuilderTest : public testing::Test {
  protected:
    testsupport::SdlRenderer _renderer;
};

// The files of one folder whose names end with suffix, without it, sorted.
std::set<std::string> stemsIn(const std::filesystem::path& folder, const std::string& suffix) {
    std::set<std::string> stems;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            stems.insert(name.substr(0, name.size() - suffix.size()));
    }
    return stems;
}

// The table is the one list of robot pictures: every picture under images/Robot/ is in it, and
// assets/render.sh, which renders every source under assets/robot/, makes exactly those pictures.
TEST(RobotPictures, TheTreeHoldsExactlyTheTablesPictures) {
    std::set<std::string> listed;
    const std::string folder = "images/Robot/";
    for (const Picture& p : kPictures) {
        const std::string file = p.file;
        ASSERT_EQ(file.compare(0, folder.size(), folder), 0) << file << " is not under " << folder;
        ASSERT_EQ(file.substr(file.size() - 4), ".png") << file;
        listed.insert(file.substr(folder.size(), file.size() - folder.size() - 4));
    }
    EXPECT_EQ(listed.size(), kPictures.size()) << "two keys share a file";
    EXPECT_EQ(stemsIn(folder, ".png"), listed) << "images/Robot/ against AnimationBuilder's kTextures";
    EXPECT_EQ(stemsIn("assets/robot", ".svg"), listed)
        << "assets/robot/ against AnimationBuilder's kTextures";
}

class PlayerFrameTest : public AnimationBuilderTest {
  protected:
    void SetUp() override { _builder = new AnimationBuilder(_renderer.get()); }
    void TearDown() override { delete _builder; }
    SDL_Texture* texture(const char* key) const { return _builder->textures().at(key); }

    AnimationBuilder* _builder = nullptr;
};

TEST_F(PlayerFrameTest, NullSpriteRectangleGivesTheStandingBoxAtTheCentre) {
    for (const Pos& at : {Pos(50, 250), Pos(-51, 333)}) {
        SCOPED_TRACE(testing::Message() << "at (" << at.first << ", " << at.second << ")");
        const AnimationFrame* f = _builder->PlayerFrame(texture("stand"), at, nullptr, {}, {});
        const SDL_Rect box{at.first, at.second, 50, 100};
        EXPECT_EQ(f->center(), at);
        EXPECT_EQ(f->sprite().getTexture(), texture("stand"));
        expectRect(f->sprite().getRect(), box);
        expectRects(f->pHitBox(), {box});
        for (const SDL_Rect* r : f->pHitBox()) EXPECT_NE(r, f->sprite().getRect());
        EXPECT_TRUE(f->aHitBox().empty());
        delete f;
    }
}

TEST_F(PlayerFrameTest, ExplicitSpriteRectangleIsTheBodyWhenNoneIsGiven) {
    // The sprite rectangle is handed over; the reach stays the test's.
    SDL_Rect reach{50, 250, 75, 33};
    const AnimationFrame* f =
        _builder->PlayerFrame(texture("crouch"), {50, 250}, createRect(50, 283, 50, 66), {&reach}, {});
    reach.w = 1;
    EXPECT_EQ(f->center(), Pos(50, 250));  // the centre given, though the picture lies lower
    EXPECT_EQ(f->sprite().getTexture(), texture("crouch"));
    expectRect(f->sprite().getRect(), {50, 283, 50, 66});
    expectRects(f->pHitBox(), {{50, 283, 50, 66}});
    expectRects(f->aHitBox(), {{50, 250, 75, 33}});
    delete f;
}

TEST_F(PlayerFrameTest, GivenBodyIsTakenAsItIs) {
    SDL_Rect head{0, 0, 10, 10};
    SDL_Rect legs{5, 50, 20, 50};
    const AnimationFrame* f = _builder->PlayerFrame(texture("stand"), {0, 0}, nullptr, {}, {&head, &legs});
    head.x = 99;
    legs.h = 1;
    expectRect(f->sprite().getRect(), {0, 0, 50, 100});
    expectRects(f->pHitBox(), {{0, 0, 10, 10}, {5, 50, 20, 50}});
    for (const SDL_Rect* r : f->pHitBox()) EXPECT_TRUE(r != &head && r != &legs);
    EXPECT_TRUE(f->aHitBox().empty());
    delete f;
}

// The builder's mechanics, on a recipe of the test's own (the game's ten frame tables are pinned by the
// frame-data sheet, docs/frame-data.md, which the frame_sheet check makes again from them): each row
// stands for its count of identical frames around its centre, the start moved by the row's offset; the
// sprite box, relative to that centre, is the body too; an attack box, relative to the centre too, of
// width 0 is none. Worked out by hand below.
class RecipeBuilder : public AnimationBuilder {
  public:
    using AnimationBuilder::AnimationBuilder;
    using AnimationBuilder::build;
};

const AnimationBuilder::Row kTestRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"stand", 0, 0, 2, {0, 0, 50, 100}, {0, 0, 0, 0}},
    {"crouch", 10, -5, 1, {0, 33, 50, 66}, {-25, 0, 75, 33}},
    {"jump", -7, 20, 3, {-3, 4, 40, 90}, {5, 10, 20, 30}},
};
const AnimationBuilder::Recipe kTestRecipe{"Test Move", kTestRows, std::size(kTestRows)};

TEST_F(AnimationBuilderTest, EachRowOfARecipeBecomesItsCountOfFramesAroundItsCentre) {
    for (const Pos& start : {Pos(50, 250), Pos(-51, 333)}) {
        SCOPED_TRACE(testing::Message() << "from (" << start.first << ", " << start.second << ")");
        const int x = start.first, y = start.second;
        const struct {
            Pos centre;
            const char* key;
            SDL_Rect sprite;
            std::vector<SDL_Rect> active;
        } expected[] = {
            {{x, y}, "stand", {x, y, 50, 100}, {}},
            {{x, y}, "stand", {x, y, 50, 100}, {}},
            {{x + 10, y - 5}, "crouch", {x + 10, y + 28, 50, 66}, {{x - 15, y - 5, 75, 33}}},
            {{x - 7, y + 20}, "jump", {x - 10, y + 24, 40, 90}, {{x - 2, y + 30, 20, 30}}},
            {{x - 7, y + 20}, "jump", {x - 10, y + 24, 40, 90}, {{x - 2, y + 30, 20, 30}}},
            {{x - 7, y + 20}, "jump", {x - 10, y + 24, 40, 90}, {{x - 2, y + 30, 20, 30}}},
        };
        RecipeBuilder builder(_renderer.get());
        const Animation* a = builder.build(kTestRecipe, start);
        EXPECT_EQ(a->name(), "Test Move");
        ASSERT_EQ(a->duration(), std::size(expected));
        EXPECT_EQ(a->progress(), 1u);
        std::set<const SDL_Rect*> rects;
        size_t rectCount = 0;
        for (unsigned int i = 0; i < a->duration(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i + 1);
            const AnimationFrame* f = a->getFrame(i);
            EXPECT_EQ(f->center(), expected[i].centre);
            EXPECT_EQ(f->sprite().getTexture(), builder.textures().at(expected[i].key)) << expected[i].key;
            expectRect(f->sprite().getRect(), expected[i].sprite);
            expectRects(f->pHitBox(), {expected[i].sprite});
            expectRects(f->aHitBox(), expected[i].active);
            rects.insert(f->sprite().getRect());
            rects.insert(f->pHitBox().begin(), f->pHitBox().end());
            rects.insert(f->aHitBox().begin(), f->aHitBox().end());
            rectCount += 1 + f->pHitBox().size() + f->aHitBox().size();
        }
        // Each frame holds rectangles of its own, so moving one frame never moves another.
        EXPECT_EQ(rects.size(), rectCount);
        // Making an animation only reads the textures.
        EXPECT_EQ(builder.textures().size(), kPictures.size());
        delete a;
    }
}

// Every operation of the builder that makes an animation, in the order of kRecipes.
const struct {
    const char* id;
    Animation* (AnimationBuilder::*make)(const Pos&);
} kOperations[] = {
    {"stand", &AnimationBuilder::stand},
    {"moveRight", &AnimationBuilder::moveRight},
    {"moveLeft", &AnimationBuilder::moveLeft},
    {"jump", &AnimationBuilder::jump},
    {"rightJump", &AnimationBuilder::rightJump},
    {"leftJump", &AnimationBuilder::leftJump},
    {"crouch", &AnimationBuilder::crouch},
    {"fall", &AnimationBuilder::fall},
    {"attackRight", &AnimationBuilder::attackRight},
    {"attackLeft", &AnimationBuilder::attackLeft},
};

// The builder's list of its animations (kRecipes, which the frame-data sheet walks) holds every
// animation its operations make, in their order, frame for frame, and this test's list of operations
// holds the same: a new animation fails here until both know it.
TEST_F(AnimationBuilderTest, ItsListOfAnimationsIsWhatItsOperationsMake) {
    RecipeBuilder builder(_renderer.get());
    const Table<const AnimationBuilder::Recipe*> recipes = AnimationBuilder::recipes();
    ASSERT_EQ(recipes.size(), std::size(kOperations)) << "kRecipes against this test's kOperations";
    for (size_t i = 0; i < recipes.size(); ++i) {
        SCOPED_TRACE(kOperations[i].id);
        const Pos start(50, 250);
        const Animation* made = (builder.*kOperations[i].make)(start);
        const Animation* listed = builder.build(*recipes[i], start);
        EXPECT_EQ(listed->name(), made->name());
        ASSERT_EQ(listed->duration(), made->duration());
        for (unsigned int f = 0; f < made->duration(); ++f)
            EXPECT_TRUE(*listed->getFrame(f) == *made->getFrame(f)) << "frame " << f + 1;
        delete made;
        delete listed;
    }
}

}  // namespace

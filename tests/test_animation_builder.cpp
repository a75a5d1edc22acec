// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// AnimationBuilder: the robot pictures of its table, the report of a missing one, the frame factory and the
// ten animations, frame by frame.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Animation/Animation.h"
#include "Animation/AnimationBuilder.h"
#include "Animation/AnimationFrame.h"
#include "Toolbox.h"
#include "support/sdl_test.h"

// Names a robot picture in the test's output.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.key; }

namespace {

using Pos = std::pair<int, int>;

// The builder's own table: the tests check what it loads, they do not keep a second list.
const Table<Picture> kPictures = AnimationBuilder::pictures();

void expectRect(const SDL_Rect* actual, const SDL_Rect& expected) {
    ASSERT_NE(actual, nullptr);
    EXPECT_TRUE(SDL_RectEquals(actual, &expected)) << *actual << " instead of " << expected;
}

void expectRects(const std::vector<SDL_Rect*>& actual, const std::vector<SDL_Rect>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) expectRect(actual[i], expected[i]);
}

class AnimationBuilderTest : public testing::Test {
  protected:
    testsupport::SdlRenderer _renderer;
};

TEST_F(AnimationBuilderTest, LoadsEveryPictureSilently) {
    AnimationBuilder* builder = nullptr;
    const std::string out =
        testsupport::captureStdout([&] { builder = new AnimationBuilder(_renderer.get()); });
    EXPECT_EQ(out, "");

    // Exactly the table's keys, each its own texture (the destructor frees each entry once).
    const std::map<std::string, SDL_Texture*>& textures = builder->textures();
    EXPECT_EQ(textures.size(), kPictures.size());
    std::set<SDL_Texture*> distinct;
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.key);
        const auto it = textures.find(p.key);
        if (it == textures.end() || !it->second) {
            ADD_FAILURE() << "no texture; is " << p.file << " there?";
            continue;
        }
        int w = 0, h = 0;
        EXPECT_EQ(SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h), 0) << SDL_GetError();
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        distinct.insert(it->second);
    }
    EXPECT_EQ(distinct.size(), kPictures.size());
    delete builder;
}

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

class AnimationBuilderMissingPicture : public AnimationBuilderTest,
                                       public testing::WithParamInterface<Picture> {};

// Each builder reports a missing picture once, in its own line, and goes on with the others. Going
// through every file also shows which key each file is loaded under.
TEST_P(AnimationBuilderMissingPicture, ReportsItsKeyOnceAndLoadsTheOthers) {
    const Picture& missing = GetParam();
    const testsupport::TempWorkDir dir({missing.file});
    SDL_ClearError();
    ASSERT_EQ(IMG_Load(missing.file), nullptr);
    const std::string error = SDL_GetError();
    ASSERT_FALSE(error.empty());
    const std::string line =
        std::string("AnimationBuilder : Surface ") + missing.key + " non chargee. Erreur :" + error + "\n";

    AnimationBuilder* first = nullptr;
    AnimationBuilder* second = nullptr;
    EXPECT_EQ(testsupport::captureStdout([&] { first = new AnimationBuilder(_renderer.get()); }), line);
    EXPECT_EQ(testsupport::captureStdout([&] { second = new AnimationBuilder(_renderer.get()); }), line);
    for (const AnimationBuilder* builder : {first, second}) {
        EXPECT_EQ(builder->textures().size(), kPictures.size());
        for (const Picture& p : kPictures) {
            const auto it = builder->textures().find(p.key);
            EXPECT_TRUE(it != builder->textures().end() &&
                        (it->second == nullptr) == (std::string(p.key) == missing.key))
                << p.key;
        }
    }
    delete first;
    delete second;
}

// A FIFO in the picture's place would make a reader wait for a writer: each builder reports it at once,
// like a picture that cannot be opened, and goes on with the others.
TEST_P(AnimationBuilderMissingPicture, ReportsAFifoInItsPlaceWithoutWaitingOnIt) {
    const Picture& fifo = GetParam();
    const testsupport::TempWorkDir dir({fifo.file});
    ASSERT_EQ(mkfifo(fifo.file, 0600), 0);
    const testsupport::Watchdog watchdog(20);
    const std::string line = std::string("AnimationBuilder : Surface ") + fifo.key +
                             " non chargee. Erreur :Couldn't open " + fifo.file + ": not a regular file\n";
    AnimationBuilder* builder = nullptr;
    EXPECT_EQ(testsupport::captureStdout([&] { builder = new AnimationBuilder(_renderer.get()); }), line);
    for (const Picture& p : kPictures)
        EXPECT_EQ(builder->textures().at(p.key) == nullptr, std::string(p.key) == fifo.key) << p.key;
    delete builder;
}

INSTANTIATE_TEST_SUITE_P(EachFile, AnimationBuilderMissingPicture,
                         testing::ValuesIn(kPictures.begin(), kPictures.end()),
                         [](const testing::TestParamInfo<Picture>& info) {
                             return std::string(info.param.key);
                         });

// A picture that decodes but is wider than any texture the renderer can make is reported by each
// builder like a missing one, with SDL's reason; its key keeps a null texture and the others load.
TEST_F(AnimationBuilderTest, ReportsAPictureThatCannotBecomeATexture) {
    const testsupport::TempWorkDir dir;
    const char* const file = "images/Robot/robot_crouch.png";
    ASSERT_TRUE(testsupport::writeTooWidePicture(_renderer.get(), dir.path() / file));
    const std::string reason = testsupport::textureRefusal(_renderer.get(), file);
    ASSERT_FALSE(reason.empty());
    const std::string line = "AnimationBuilder : Surface crouch non chargee. Erreur :" + reason + "\n";

    for (int n = 0; n < 2; ++n) {
        AnimationBuilder* builder = nullptr;
        EXPECT_EQ(testsupport::captureStdout([&] { builder = new AnimationBuilder(_renderer.get()); }), line);
        EXPECT_EQ(builder->textures().size(), kPictures.size());
        for (const Picture& p : kPictures)
            EXPECT_EQ(builder->textures().at(p.key) == nullptr, std::string(p.key) == "crouch") << p.key;
        delete builder;
    }
}

// Loading a key again gives up the texture it held. SDL counts its outstanding allocations, every
// texture's among them: twenty more reloads of one picture leave that count where one reload left it.
TEST_F(AnimationBuilderTest, LoadingAKeyAgainReleasesItsFormerTexture) {
    AnimationBuilder builder(_renderer.get());
    builder.addTexture("crouch", "images/Robot/robot_crouch.png");
    const int held = SDL_GetNumAllocations();
    const std::string out = testsupport::captureStdout([&] {
        for (int i = 0; i < 20; ++i) builder.addTexture("crouch", "images/Robot/robot_crouch.png");
    });
    if (testsupport::allocationsCounted()) {
        EXPECT_EQ(SDL_GetNumAllocations(), held);
    }
    EXPECT_EQ(out, "");
    EXPECT_EQ(builder.textures().size(), kPictures.size());
    int w = 0, h = 0;
    EXPECT_EQ(SDL_QueryTexture(builder.textures().at("crouch"), nullptr, nullptr, &w, &h), 0)
        << SDL_GetError();
    EXPECT_GT(w, 0);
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

// The ten animations, worked out frame by frame from the game's rules. Everything is relative to the
// start position (x, y): a frame's centre, its sprite rectangle and its hitboxes.
struct Box {
    int x, y, w, h;
};

struct ExpectedFrame {
    Pos centre;
    const char* key;
    Box sprite;
    std::vector<Box> passive;
    std::vector<Box> active;
};

struct ExpectedAnimation {
    const char* id;
    Animation* (AnimationBuilder::*make)(const Pos&);
    const char* name;
    std::vector<ExpectedFrame> frames;
};

void PrintTo(const ExpectedAnimation& a, std::ostream* os) { *os << a.id; }

// clang-format off
const ExpectedAnimation kAnimations[] = {
    {"Stand", &AnimationBuilder::stand, "Stand", {
        {{0, 0}, "stand", {0, 0, 50, 100}, {{0, 0, 50, 100}}, {}},
    }},
    {"RightMove", &AnimationBuilder::moveRight, "Right Move", {
        {{0, 0},  "right_move",  {0, 0, 50, 100},  {{0, 0, 50, 100}},  {}},
        {{0, 0},  "right_move",  {0, 0, 50, 100},  {{0, 0, 50, 100}},  {}},
        {{20, 0}, "right_move",  {20, 0, 50, 100}, {{20, 0, 50, 100}}, {}},
        {{20, 0}, "right_move2", {20, 0, 50, 100}, {{20, 0, 50, 100}}, {}},
        {{40, 0}, "right_move2", {40, 0, 50, 100}, {{40, 0, 50, 100}}, {}},
        {{40, 0}, "stand",       {40, 0, 50, 100}, {{40, 0, 50, 100}}, {}},
    }},
    {"LeftMove", &AnimationBuilder::moveLeft, "Left Move", {
        {{0, 0},   "left_move",  {0, 0, 50, 100},   {{0, 0, 50, 100}},   {}},
        {{0, 0},   "left_move",  {0, 0, 50, 100},   {{0, 0, 50, 100}},   {}},
        {{-20, 0}, "left_move",  {-20, 0, 50, 100}, {{-20, 0, 50, 100}}, {}},
        {{-20, 0}, "left_move2", {-20, 0, 50, 100}, {{-20, 0, 50, 100}}, {}},
        {{-40, 0}, "left_move2", {-40, 0, 50, 100}, {{-40, 0, 50, 100}}, {}},
        {{-40, 0}, "stand",      {-40, 0, 50, 100}, {{-40, 0, 50, 100}}, {}},
    }},
    {"Jump", &AnimationBuilder::jump, "Jump", {
        {{0, 0},    "jump",  {0, 0, 50, 100},    {{0, 0, 50, 100}},    {}},
        {{0, 0},    "jump",  {0, 0, 50, 100},    {{0, 0, 50, 100}},    {}},
        {{0, 0},    "jump",  {0, 0, 50, 100},    {{0, 0, 50, 100}},    {}},
        {{0, -75},  "jump",  {0, -75, 50, 100},  {{0, -75, 50, 100}},  {}},
        {{0, -75},  "jump",  {0, -75, 50, 100},  {{0, -75, 50, 100}},  {}},
        {{0, -75},  "jump",  {0, -75, 50, 100},  {{0, -75, 50, 100}},  {}},
        {{0, -150}, "jump",  {0, -150, 50, 100}, {{0, -150, 50, 100}}, {}},
        {{0, -150}, "jump",  {0, -150, 50, 100}, {{0, -150, 50, 100}}, {}},
        {{0, -150}, "jump",  {0, -150, 50, 100}, {{0, -150, 50, 100}}, {}},
        {{0, -75},  "stand", {0, -75, 50, 100},  {{0, -75, 50, 100}},  {}},
        {{0, -75},  "stand", {0, -75, 50, 100},  {{0, -75, 50, 100}},  {}},
        {{0, -75},  "stand", {0, -75, 50, 100},  {{0, -75, 50, 100}},  {}},
        {{0, 0},    "stand", {0, 0, 50, 100},    {{0, 0, 50, 100}},    {}},
        {{0, 0},    "stand", {0, 0, 50, 100},    {{0, 0, 50, 100}},    {}},
    }},
    // The arc is 37, 75 and 150 px high: 37, not 38, at the first and last airborne positions.
    {"RightJump", &AnimationBuilder::rightJump, "Right Jump", {
        {{0, 0},      "jump_right",  {0, 0, 50, 100},      {{0, 0, 50, 100}},      {}},
        {{40, -37},   "jump_right",  {40, -37, 50, 100},   {{40, -37, 50, 100}},   {}},
        {{40, -37},   "jump_right",  {40, -37, 50, 100},   {{40, -37, 50, 100}},   {}},
        {{80, -75},   "jump_right",  {80, -75, 50, 100},   {{80, -75, 50, 100}},   {}},
        {{80, -75},   "jump_right",  {80, -75, 50, 100},   {{80, -75, 50, 100}},   {}},
        {{120, -150}, "jump",        {120, -150, 50, 100}, {{120, -150, 50, 100}}, {}},
        {{120, -150}, "jump",        {120, -150, 50, 100}, {{120, -150, 50, 100}}, {}},
        {{160, -75},  "jump_right2", {160, -75, 50, 100},  {{160, -75, 50, 100}},  {}},
        {{160, -75},  "jump_right2", {160, -75, 50, 100},  {{160, -75, 50, 100}},  {}},
        {{200, -37},  "jump_right2", {200, -37, 50, 100},  {{200, -37, 50, 100}},  {}},
        {{200, -37},  "jump_right2", {200, -37, 50, 100},  {{200, -37, 50, 100}},  {}},
        {{240, 0},    "jump_right2", {240, 0, 50, 100},    {{240, 0, 50, 100}},    {}},
        {{240, 0},    "stand",       {240, 0, 50, 100},    {{240, 0, 50, 100}},    {}},
    }},
    {"LeftJump", &AnimationBuilder::leftJump, "Left Jump", {
        {{0, 0},       "jump_left",  {0, 0, 50, 100},       {{0, 0, 50, 100}},       {}},
        {{-40, -37},   "jump_left",  {-40, -37, 50, 100},   {{-40, -37, 50, 100}},   {}},
        {{-40, -37},   "jump_left",  {-40, -37, 50, 100},   {{-40, -37, 50, 100}},   {}},
        {{-80, -75},   "jump_left",  {-80, -75, 50, 100},   {{-80, -75, 50, 100}},   {}},
        {{-80, -75},   "jump_left",  {-80, -75, 50, 100},   {{-80, -75, 50, 100}},   {}},
        {{-120, -150}, "jump",       {-120, -150, 50, 100}, {{-120, -150, 50, 100}}, {}},
        {{-120, -150}, "jump",       {-120, -150, 50, 100}, {{-120, -150, 50, 100}}, {}},
        {{-160, -75},  "jump_left2", {-160, -75, 50, 100},  {{-160, -75, 50, 100}},  {}},
        {{-160, -75},  "jump_left2", {-160, -75, 50, 100},  {{-160, -75, 50, 100}},  {}},
        {{-200, -37},  "jump_left2", {-200, -37, 50, 100},  {{-200, -37, 50, 100}},  {}},
        {{-200, -37},  "jump_left2", {-200, -37, 50, 100},  {{-200, -37, 50, 100}},  {}},
        {{-240, 0},    "jump_left2", {-240, 0, 50, 100},    {{-240, 0, 50, 100}},    {}},
        {{-240, 0},    "stand",      {-240, 0, 50, 100},    {{-240, 0, 50, 100}},    {}},
    }},
    // Only the lower 66 rows, from y+33: the crouched body ends a pixel above the standing one.
    {"Crouch", &AnimationBuilder::crouch, "Crouch", {
        {{0, 0}, "crouch", {0, 33, 50, 66}, {{0, 33, 50, 66}}, {}},
        {{0, 0}, "crouch", {0, 33, 50, 66}, {{0, 33, 50, 66}}, {}},
    }},
    {"Fall", &AnimationBuilder::fall, "Fall", {
        {{0, 20}, "stand", {0, 20, 50, 100}, {{0, 20, 50, 100}}, {}},
    }},
    // The first phases differ: to the right the box's own top rows, to the left the 50 px in front.
    {"AttackRight", &AnimationBuilder::attackRight, "Attack Right", {
        {{0, 0}, "attack_right",  {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{0, 0, 50, 33}}},
        {{0, 0}, "attack_right",  {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{0, 0, 50, 33}}},
        {{0, 0}, "attack_right",  {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{0, 0, 50, 33}}},
        {{0, 0}, "attack_right2", {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{0, 0, 75, 33}}},
        {{0, 0}, "attack_right2", {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{0, 0, 75, 33}}},
        {{0, 0}, "attack_right2", {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{0, 0, 75, 33}}},
        {{0, 0}, "stand",         {0, 0, 50, 100}, {{0, 0, 50, 100}}, {}},
    }},
    {"AttackLeft", &AnimationBuilder::attackLeft, "Attack Left", {
        {{0, 0}, "attack_left",  {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{-50, 0, 50, 33}}},
        {{0, 0}, "attack_left",  {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{-50, 0, 50, 33}}},
        {{0, 0}, "attack_left",  {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{-50, 0, 50, 33}}},
        {{0, 0}, "attack_left2", {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{-25, 0, 75, 33}}},
        {{0, 0}, "attack_left2", {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{-25, 0, 75, 33}}},
        {{0, 0}, "attack_left2", {0, 0, 50, 100}, {{0, 0, 50, 100}}, {{-25, 0, 75, 33}}},
        {{0, 0}, "stand",        {0, 0, 50, 100}, {{0, 0, 50, 100}}, {}},
    }},
};
// clang-format on

SDL_Rect at(const Box& b, const Pos& start) { return {start.first + b.x, start.second + b.y, b.w, b.h}; }

std::vector<SDL_Rect> at(const std::vector<Box>& boxes, const Pos& start) {
    std::vector<SDL_Rect> out;
    for (const Box& b : boxes) out.push_back(at(b, start));
    return out;
}

class RobotAnimation : public AnimationBuilderTest,
                       public testing::WithParamInterface<std::tuple<ExpectedAnimation, Pos>> {};

void expectFrames(const AnimationBuilder& builder, const Animation& a, const ExpectedAnimation& expected,
                  const Pos& start) {
    EXPECT_EQ(a.name(), expected.name);
    ASSERT_EQ(a.duration(), expected.frames.size());
    EXPECT_EQ(a.progress(), 1u);
    EXPECT_EQ(a.getFrame(a.duration()), nullptr);
    std::set<const SDL_Rect*> rects;
    size_t rectCount = 0;
    for (unsigned int i = 0; i < a.duration(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        const ExpectedFrame& e = expected.frames[i];
        const AnimationFrame* f = a.getFrame(i);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->center(), Pos(start.first + e.centre.first, start.second + e.centre.second));
        SDL_Texture* texture = builder.textures().at(e.key);
        ASSERT_NE(texture, nullptr) << "picture for " << e.key;
        EXPECT_EQ(f->sprite().getTexture(), texture) << "expected " << e.key;
        expectRect(f->sprite().getRect(), at(e.sprite, start));
        expectRects(f->pHitBox(), at(e.passive, start));
        expectRects(f->aHitBox(), at(e.active, start));

        rects.insert(f->sprite().getRect());
        rects.insert(f->pHitBox().begin(), f->pHitBox().end());
        rects.insert(f->aHitBox().begin(), f->aHitBox().end());
        rectCount += 1 + f->pHitBox().size() + f->aHitBox().size();
    }
    // Each frame holds rectangles of its own, so moving one frame never moves another.
    EXPECT_EQ(rects.size(), rectCount);
}

// The builder's list of its animations (kRecipes, which the frame-data sheet walks) holds every
// animation its operations make, in their order, and this test's table holds the same: a new animation
// fails here until both know it.
TEST_F(AnimationBuilderTest, ItsListOfAnimationsIsWhatItsOperationsMake) {
    AnimationBuilder builder(_renderer.get());
    const Table<const AnimationBuilder::Recipe*> recipes = AnimationBuilder::recipes();
    ASSERT_EQ(recipes.size(), std::size(kAnimations)) << "kRecipes against this test's kAnimations";
    for (size_t i = 0; i < recipes.size(); ++i) {
        SCOPED_TRACE(kAnimations[i].id);
        const Pos start(50, 250);
        const Animation* made = (builder.*kAnimations[i].make)(start);
        const Animation* listed = builder.build(*recipes[i], start);
        EXPECT_EQ(listed->name(), made->name());
        EXPECT_EQ(listed->duration(), made->duration());
        delete made;
        delete listed;
    }
}

TEST_P(RobotAnimation, MatchesItsFrameTable) {
    const ExpectedAnimation& expected = std::get<0>(GetParam());
    const Pos start = std::get<1>(GetParam());
    AnimationBuilder builder(_renderer.get());
    const Animation* a = (builder.*expected.make)(start);
    expectFrames(builder, *a, expected, start);
    // Making an animation only reads the textures.
    EXPECT_EQ(builder.textures().size(), kPictures.size());
    delete a;
}

INSTANTIATE_TEST_SUITE_P(Builder, RobotAnimation,
                         testing::Combine(testing::ValuesIn(kAnimations),
                                          testing::Values(Pos(50, 250), Pos(-51, 333))),
                         [](const testing::TestParamInfo<std::tuple<ExpectedAnimation, Pos>>& info) {
                             const Pos p = std::get<1>(info.param);
                             const auto coordinate = [](int v) {
                                 return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v);
                             };
                             return std::string(std::get<0>(info.param).id) + "From" + coordinate(p.first) +
                                    "_" + coordinate(p.second);
                         });

}  // namespace

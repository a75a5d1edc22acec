// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The level: obstacles, worlds, the level builder, and what the sky level looks like once drawn.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Drawable.h"
#include "GameEnv/Obstacle.h"
#include "GameEnv/World.h"
#include "GameEnv/WorldBuilder.h"
#include "Toolbox.h"
#include "gui/sprite.h"
#include "support/rects.h"
#include "support/sdl_test.h"

namespace {

using Pos = std::pair<int, int>;

const int kWidth = 1280;
const int kHeight = 720;

using testsupport::expectRect;
using testsupport::expectRects;

// Draws as the game's display does: the whole texture stretched onto the sprite's rectangle.
void draw(SDL_Renderer* renderer, Drawable* d) {
    const Sprite& s = d->sprite();
    SDL_RenderCopy(renderer, s.getTexture(), nullptr, s.getRect());
}

struct Rgb {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The whole frame drawn so far, read back once.
class Frame {
  public:
    explicit Frame(SDL_Renderer* renderer) : _pixels(kWidth * kHeight * 4) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _pixels.data(), kWidth * 4),
                  0)
            << SDL_GetError();
    }
    Rgb at(int x, int y) const {
        const Uint8* p = &_pixels[(y * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // For a look at the frame by eye.
    void save(const char* file) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(_pixels.data(), kWidth, kHeight, 32, kWidth * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        if (s) SDL_SaveBMP(s, file);
        SDL_FreeSurface(s);
    }

  private:
    std::vector<Uint8> _pixels;
};

class LevelTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(_sdl.get(), nullptr);
        _red = makeTexture(255, 0, 0);
        _green = makeTexture(0, 255, 0);
        ASSERT_NE(_red, nullptr);
        ASSERT_NE(_green, nullptr);
    }
    void TearDown() override {
        SDL_DestroyTexture(_red);
        SDL_DestroyTexture(_green);
    }
    SDL_Texture* makeTexture(Uint8 r, Uint8 g, Uint8 b) {
        return testsupport::solidTexture(_sdl.get(), r, g, b);
    }
    // An obstacle whose picture and box are separate rectangles; the caller owns it.
    static Obstacle* newObstacle(const SDL_Rect& box, SDL_Texture* texture,
                                 const SDL_Rect& picture = {500, 500, 8, 8}) {
        Sprite s(createRect(picture.x, picture.y, picture.w, picture.h), texture);
        return new Obstacle(s, createRect(box.x, box.y, box.w, box.h));
    }

    testsupport::SdlRenderer _sdl;
    SDL_Texture* _red = nullptr;
    SDL_Texture* _green = nullptr;
};

// ---- Obstacle ----

TEST_F(LevelTest, ObstacleCenterIsTheMiddleOfItsBoxHalvedTowardZero) {
    const struct {
        SDL_Rect box;
        Pos center;
    } cases[] = {
        {{10, 20, 30, 40}, {25, 40}},
        {{300, 350, 100, 101}, {350, 400}},  // the odd half pixel is dropped
        {{-31, -11, 41, 731}, {-11, 354}},   // x + w / 2, not (2x + w) / 2, off the window's corner
        {{5, 5, -3, -5}, {4, 3}},            // a negative half rounds toward zero, not down
    };
    for (const auto& c : cases) {
        // The picture lies elsewhere: only the box counts.
        Obstacle* o = newObstacle(c.box, _red);
        EXPECT_EQ(o->center(), c.center) << c.box;
        delete o;
    }
}

// Which rectangles meet is the rule of tests/test_geometry.cpp; here, only the box counts, not the
// picture, and a missing rectangle meets nothing.
TEST_F(LevelTest, ObstacleTouchesOnlyThroughItsBoxAndNeverAttacks) {
    Obstacle* o = newObstacle({10, 20, 30, 40}, _red, {500, 500, 50, 50});
    const SDL_Rect box{10, 20, 30, 40};
    const SDL_Rect picture{500, 500, 50, 50};
    EXPECT_TRUE(o->collideP(&box));
    EXPECT_FALSE(o->collideP(&picture));
    EXPECT_FALSE(o->collideA(&box));
    EXPECT_FALSE(o->collideP(nullptr));
    EXPECT_FALSE(o->collideA(nullptr));
    delete o;
}

TEST_F(LevelTest, ObstacleCopiesItsSpriteAndAdoptsTheVeryBoxGiven) {
    Sprite s(createRect(10, 20, 30, 40), _red);
    SDL_Rect* box = createRect(10, 20, 30, 40);
    {
        Obstacle o(s, box);
        EXPECT_EQ(o.box(), box);
        EXPECT_TRUE(o.sprite() == s);
        EXPECT_NE(o.sprite().getRect(), s.getRect());
        EXPECT_NE(o.sprite().getRect(), box);
        const Obstacle& constant = o;
        EXPECT_EQ(&constant.sprite(), &o.sprite());
    }
    // The obstacle freed the box and its own picture rectangle, not the caller's (ASan would tell).
    expectRect(s.getRect(), {10, 20, 30, 40});
}

// ---- World ----

struct ObstacleValues {
    SDL_Rect box;
    SDL_Rect picture;
};

// Obstacles the test owns and frees, as a caller hands them to a world.
std::vector<Obstacle*> newObstacles(const std::vector<ObstacleValues>& values, SDL_Texture* texture) {
    std::vector<Obstacle*> list;
    for (const ObstacleValues& v : values) {
        Sprite s(createRect(v.picture.x, v.picture.y, v.picture.w, v.picture.h), texture);
        list.push_back(new Obstacle(s, createRect(v.box.x, v.box.y, v.box.w, v.box.h)));
    }
    return list;
}

void deleteAll(const std::vector<Obstacle*>& list) {
    for (Obstacle* o : list) delete o;
}

void expectObstacles(const World& w, const std::vector<ObstacleValues>& values, SDL_Texture* texture) {
    ASSERT_EQ(w.obstacles().size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE("obstacle " + std::to_string(i));
        expectRect(w.obstacles()[i]->box(), values[i].box);
        expectRect(w.obstacles()[i]->sprite().getRect(), values[i].picture);
        EXPECT_EQ(w.obstacles()[i]->sprite().getTexture(), texture);
    }
}

const std::vector<ObstacleValues> kThree = {
    {{-30, -10, 40, 730}, {-30, -10, 40, 730}},
    {{440, 0, 400, 100}, {0, 0, 1, 1}},
    {{50, 520, 200, 60}, {50, 520, 200, 60}},
};

TEST_F(LevelTest, WorldHoldsItsOwnCopiesInOrderAndOutlivesItsSources) {
    std::vector<Obstacle*> sources = newObstacles(kThree, _red);
    Sprite* background = new Sprite(createRect(0, 0, kWidth, kHeight), _green);
    World world("Sky World", *background, sources);

    EXPECT_EQ(world.name(), "Sky World");
    EXPECT_TRUE(world.sprite() == *background);
    EXPECT_NE(world.sprite().getRect(), background->getRect());
    expectObstacles(world, kThree, _red);
    for (size_t i = 0; i < sources.size() && i < world.obstacles().size(); ++i) {
        Obstacle* mine = world.obstacles()[i];
        EXPECT_NE(mine, sources[i]);
        EXPECT_NE(mine->box(), sources[i]->box());
        EXPECT_NE(mine->sprite().getRect(), sources[i]->sprite().getRect());
        EXPECT_TRUE(mine->sprite() == sources[i]->sprite());
        EXPECT_EQ(mine->center(), sources[i]->center());
    }

    // Changing, then destroying, what the world was built from leaves the world as it was.
    sources[0]->sprite().getRect()->x = 999;
    background->getRect()->w = 1;
    deleteAll(sources);
    delete background;
    expectObstacles(world, kThree, _red);
    expectRect(world.sprite().getRect(), {0, 0, kWidth, kHeight});
    EXPECT_EQ(world.sprite().getTexture(), _green);
}

TEST_F(LevelTest, WorldWithoutObstaclesStillDrawsItsBackground) {
    Sprite background(createRect(0, 0, kWidth, kHeight), _red);
    World world("Empty", background, {});
    EXPECT_TRUE(world.obstacles().empty());
    const World& constant = world;
    EXPECT_EQ(&constant.sprite(), &world.sprite());

    SDL_RenderClear(_sdl.get());
    draw(_sdl.get(), &world);
    const Frame frame(_sdl.get());
    for (const Pos& p : {Pos(0, 0), Pos(640, 360), Pos(kWidth - 1, kHeight - 1)}) {
        const Rgb c = frame.at(p.first, p.second);
        EXPECT_TRUE(c.r >= 245 && c.g <= 10 && c.b <= 10) << c << " at " << p.first << ", " << p.second;
    }
}

// A copy made by the language would share the obstacle pointers and release them twice; nothing needs
// one, so none can be made. The background's copy takes a non-const sprite, so such a copy would be
// made from a non-const world: both kinds of source are checked. Assignment makes its own copies and
// stays.
static_assert(!std::is_copy_constructible_v<World>, "a world is never copied into a new one");
static_assert(!std::is_constructible_v<World, World&>, "nor from a non-const world");
static_assert(std::is_copy_assignable_v<World>, "a world can still be assigned");

// ---- WorldBuilder ----

// The level pictures, in the order the builder loads them: the builder's own table.
const Table<Picture> kPictures = WorldBuilder::pictures();

// Without some of its pictures (their report: tests/test_picture_loading.cpp) the builder still builds
// both levels, and an obstacle without its picture is still solid.
TEST_F(LevelTest, BuilderBuildsTheLevelsWithoutTheirPictures) {
    const std::vector<std::vector<std::string>> missingCases = {
        {"red_square", "skyBack", "logo", "nuage"}, {"nuage"}, {"skyBack"}, {"red_square", "logo"}};
    for (const std::vector<std::string>& missing : missingCases) {
        auto isMissing = [&](const std::string& key) {
            return std::find(missing.begin(), missing.end(), key) != missing.end();
        };
        std::vector<std::string> files;
        std::string without;
        for (const auto& p : kPictures) {
            if (!isMissing(p.key)) continue;
            files.push_back(p.file);
            without += std::string(" ") + p.key;
        }
        SCOPED_TRACE("without" + without);
        const testsupport::TempWorkDir dir(files);

        std::optional<WorldBuilder> builder;
        testsupport::captureStdout([&] { builder.emplace(_sdl.get()); });
        World* sky = builder->sky();
        ASSERT_EQ(sky->obstacles().size(), WorldBuilder::skyLayout().size());
        for (size_t i = 0; i < sky->obstacles().size(); ++i) {
            const Obstacle* o = sky->obstacles()[i];
            EXPECT_TRUE(o->collideP(o->box())) << "row " << i + 1;
            EXPECT_EQ(o->sprite().getTexture() == nullptr, isMissing(WorldBuilder::skyLayout()[i].key))
                << "row " << i + 1;
        }
        EXPECT_EQ(sky->sprite().getTexture() == nullptr, isMissing("skyBack"));
        delete sky;
        World* other = builder->collisionTest();
        EXPECT_EQ(other->obstacles().size(), WorldBuilder::collisionTestLayout().size());
        delete other;
    }
}

// A path that names no regular file is refused at once, in the words of a picture that cannot be
// opened: a FIFO would wait for a writer, a device may never end. A picture file reads as IMG_Load
// reads it, and a path that cannot be opened is reported in SDL_image's own words.
TEST_F(LevelTest, LoadPictureRefusesWhatIsNoRegularFileWithoutWaitingOnIt) {
    const testsupport::TempWorkDir dir;
    const testsupport::Watchdog watchdog(20);
    ASSERT_EQ(mkfifo("images/fifo.png", 0600), 0);
    for (const char* path : {"images/fifo.png", "images/Robot", "/dev/zero"}) {
        SDL_ClearError();
        EXPECT_EQ(loadPicture(path), nullptr) << path;
        EXPECT_EQ(std::string(SDL_GetError()), std::string("Couldn't open ") + path + ": not a regular file");
    }

    SDL_Surface* ours = loadPicture("images/nuage.png");
    SDL_Surface* theirs = IMG_Load("images/nuage.png");
    ASSERT_NE(ours, nullptr) << SDL_GetError();
    ASSERT_NE(theirs, nullptr) << SDL_GetError();
    EXPECT_EQ(ours->format->format, theirs->format->format);
    ASSERT_EQ(ours->w, theirs->w);
    ASSERT_EQ(ours->h, theirs->h);
    ASSERT_EQ(ours->pitch, theirs->pitch);
    EXPECT_EQ(std::string(static_cast<const char*>(ours->pixels), ours->pitch * ours->h),
              std::string(static_cast<const char*>(theirs->pixels), theirs->pitch * theirs->h));
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);

    EXPECT_EQ(IMG_Load("images/no_such_picture.png"), nullptr);
    const std::string missing = SDL_GetError();
    SDL_ClearError();
    EXPECT_EQ(loadPicture("images/no_such_picture.png"), nullptr);
    EXPECT_EQ(SDL_GetError(), missing);
}

// A level as the builder lays it out: every obstacle's picture and box are equal, separate rectangles.
void expectLevel(const World& w, const WorldBuilder& b, const Table<WorldBuilder::Block>& rows) {
    EXPECT_EQ(w.name(), "Sky World");
    expectRect(w.sprite().getRect(), {0, 0, kWidth, kHeight});
    EXPECT_EQ(w.sprite().getTexture(), b.textures().at("skyBack"));
    ASSERT_EQ(w.obstacles().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const Obstacle& o = *w.obstacles()[i];
        const SDL_Rect box{rows[i].x, rows[i].y, rows[i].w, rows[i].h};
        expectRect(o.box(), box);
        expectRect(o.sprite().getRect(), box);
        EXPECT_NE(static_cast<const SDL_Rect*>(o.sprite().getRect()), o.box());
        EXPECT_EQ(o.sprite().getTexture(), b.textures().at(rows[i].key));
    }
}

// The builder's mechanics: each row of a layout becomes one obstacle, in order, its picture and its box
// equal and separate rectangles, its texture the row's, on the full-window sky.
TEST_F(LevelTest, BuilderLaysOutEachRowAsAnObstacleOfItsOwn) {
    WorldBuilder builder(_sdl.get());
    World* sky = builder.sky();
    expectLevel(*sky, builder, WorldBuilder::skyLayout());
    delete sky;
    World* level = builder.collisionTest();
    expectLevel(*level, builder, WorldBuilder::collisionTestLayout());
    ASSERT_GT(level->obstacles().size(), 2u);
    EXPECT_EQ(level->obstacles()[2]->center(), Pos(350, 400));
    delete level;
}

// Where the sky level's clouds stand is its layout's to say, and the level drawn shows it
// (SkyLevelShowsItsCloudsWhereTheirBoxesAre); these two, which the rules of play were worked out on
// (docs/architecture.md, tests/test_game_rules.cpp), are written here by hand.
TEST_F(LevelTest, SkyLevelHasTheCloudsThePlayWasWorkedOutOn) {
    WorldBuilder builder(_sdl.get());
    World* sky = builder.sky();
    ASSERT_GT(sky->obstacles().size(), 9u);
    expectRect(sky->obstacles()[7]->box(), {50, 520, 200, 60});  // the lower left cloud
    EXPECT_EQ(sky->obstacles()[9]->center(), Pos(640, 470));
    delete sky;
}

TEST_F(LevelTest, EachSkyLevelIsIndependent) {
    WorldBuilder builder(_sdl.get());
    World* first = builder.sky();
    World* second = builder.sky();
    ASSERT_NE(first, second);
    ASSERT_EQ(first->obstacles().size(), second->obstacles().size());
    EXPECT_NE(first->sprite().getRect(), second->sprite().getRect());
    for (size_t i = 0; i < first->obstacles().size(); ++i) {
        EXPECT_NE(first->obstacles()[i], second->obstacles()[i]);
        EXPECT_NE(first->obstacles()[i]->box(), second->obstacles()[i]->box());
        EXPECT_TRUE(first->obstacles()[i]->sprite() == second->obstacles()[i]->sprite());
    }
    delete first;
    expectLevel(*second, builder, WorldBuilder::skyLayout());
    delete second;
}

TEST_F(LevelTest, CreatedObstacleWithoutWidthOrHeightNeverCollides) {
    const WorldBuilder builder(_sdl.get());
    const SDL_Rect everything{-1000, -1000, 5000, 5000};
    const struct {
        int w, h;
        bool solid;
    } cases[] = {{300, 60, true}, {0, 60, false}, {300, 0, false}, {0, 0, false}};
    for (const auto& c : cases) {
        Obstacle* o = builder.createObstacle(_red, {200, 250}, c.w, c.h);
        const SDL_Rect asGiven{200, 250, c.w, c.h};
        expectRect(o->box(), asGiven);
        expectRect(o->sprite().getRect(), asGiven);
        EXPECT_EQ(o->sprite().getTexture(), _red);
        EXPECT_EQ(o->collideP(&everything), c.solid) << c.w << " x " << c.h;
        EXPECT_EQ(o->collideP(&asGiven), c.solid) << c.w << " x " << c.h;
        delete o;
    }
}

// ---- The sky level on screen ----

bool isSky(const Rgb& c) { return c.b - c.r >= 45 && c.b >= 180; }
// White or the pale blue-grey of a cloud's shaded underside.
bool isCloud(const Rgb& c) { return c.r >= 195 && c.g >= 205 && c.b >= 220 && c.b - c.r <= 40; }

TEST_F(LevelTest, SkyLevelShowsItsCloudsWhereTheirBoxesAre) {
    WorldBuilder builder(_sdl.get());
    for (const auto& p : kPictures) ASSERT_NE(builder.textures().at(p.key), nullptr) << p.file;
    World* sky = builder.sky();
    // One frame as the game draws it: cleared to white, the background, then every obstacle in order.
    SDL_RenderClear(_sdl.get());
    draw(_sdl.get(), sky);
    for (Obstacle* o : sky->obstacles()) draw(_sdl.get(), o);
    Frame frame(_sdl.get());
    if (const char* file = std::getenv("TERVASK_LEVEL_FRAME")) frame.save(file);

    auto expectLook = [&](int x, int y, bool (*look)(const Rgb&), const char* what) {
        const Rgb c = frame.at(x, y);
        EXPECT_TRUE(look(c)) << what << " at " << x << ", " << y << ": " << c;
    };
    // Every floating cloud, any row but the logo wholly inside the window: white across its middle, sky
    // just outside.
    int floating = 0;
    for (const WorldBuilder::Block& b : WorldBuilder::skyLayout()) {
        if (std::string(b.key) == "logo" || b.x < 0 || b.y < 0 || b.x + b.w > kWidth || b.y + b.h > kHeight)
            continue;
        ++floating;
        SCOPED_TRACE("the cloud at " + std::to_string(b.x) + ", " + std::to_string(b.y));
        const int midY = b.y + b.h / 2;
        for (int x : {b.x + b.w / 4, b.x + b.w / 2, b.x + 3 * b.w / 4}) expectLook(x, midY, isCloud, "cloud");
        expectLook(b.x + b.w / 2, b.y - 30, isSky, "sky above a cloud");
        expectLook(b.x + b.w / 2, b.y + b.h + 20, isSky, "sky below a cloud");
        expectLook(b.x - 20, midY, isSky, "sky left of a cloud");
        expectLook(b.x + b.w + 20, midY, isSky, "sky right of a cloud");
    }
    EXPECT_GE(floating, 5) << "floating clouds looked at";
    // Between the clouds and along the top and right edges: the ceiling and the right wall are out of
    // sight.
    for (const Pos& p : {Pos(640, 280), Pos(640, 200), Pos(100, 5), Pos(1200, 5), Pos(kWidth - 1, 360),
                         Pos(kWidth - 1, 650)})
        expectLook(p.first, p.second, isSky, "open sky");
    // The left wall shows as a thin cloud strip along the left edge.
    for (int y : {100, 360, 600}) expectLook(3, y, isCloud, "left wall");
    expectLook(25, 360, isSky, "sky right of the left wall");

    // The floor fills the bottom 20 rows, from its outlined, scalloped top edge down.
    for (int x = 20; x < kWidth - 20; x += 97) {
        for (int y = 706; y < kHeight; y += 3) expectLook(x, y, isCloud, "floor");
        expectLook(x, 690, isSky, "sky above the floor");
    }

    // The logo: warm letters in the middle of its box, its transparent surroundings show the sky.
    const Rgb letters = frame.at(640, 50);
    EXPECT_GT(letters.r, letters.b + 60) << "logo letters at 640, 50: " << letters;
    int notSky = 0;
    for (int x = 450; x < 840; x += 40)
        for (int y = 10; y < 100; y += 20) notSky += isSky(frame.at(x, y)) ? 0 : 1;
    EXPECT_GE(notSky, 15) << "of 50 points in the logo's box";
    for (const Pos& p : {Pos(442, 2), Pos(837, 2), Pos(442, 97), Pos(837, 97)})
        expectLook(p.first, p.second, isSky, "sky around the logo");
    delete sky;
}

}  // namespace

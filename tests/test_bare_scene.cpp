// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The benchmark's bare scene stays clear of the game's code, so it writes out the game's pictures and
// the sky level again. Held here to the builders' own tables and to the sky level as the game builds
// it, file by file and box by box: a picture or a level row changed in the game and not in the scene
// fails, with the row named.

#include <SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Animation/AnimationBuilder.h"
#include "GameEnv/World.h"
#include "GameEnv/WorldBuilder.h"
#include "Toolbox.h"
#include "bench/bare_scene.h"
#include "support/rects.h"
#include "support/sdl_test.h"

namespace {

// The file a builder's picture table loads under key.
std::string pictureFile(const Table<Picture>& pictures, const std::string& key, const char* builder) {
    for (const Picture& p : pictures)
        if (key == p.key) return p.file;
    ADD_FAILURE() << "the " << builder << " builder has no picture " << key;
    return "";
}
std::string levelFile(const std::string& key) { return pictureFile(WorldBuilder::pictures(), key, "level"); }
std::string robotFile(const std::string& key) {
    return pictureFile(AnimationBuilder::pictures(), key, "animation");
}

const char* const kFix = " (bench/bare_scene.h against the game's tables)";

TEST(BareScene, LoadsThePicturesTheGameLoadsInItsOrder) {
    // The game's builders load the level's pictures first, then a player's.
    std::vector<std::string> expected;
    for (const Picture& p : WorldBuilder::pictures()) expected.push_back(p.file);
    for (const Picture& p : AnimationBuilder::pictures()) expected.push_back(p.file);
    const std::vector<std::string> actual(std::begin(bare::kPictures), std::end(bare::kPictures));
    EXPECT_EQ(actual, expected) << kFix;
}

// Against the level the game builds, WorldBuilder::sky(): each obstacle's box, and the file of the
// picture it draws, found through the key under which the builder holds its texture.
TEST(BareScene, DrawsTheSkyLevelAsTheGameBuildsIt) {
    const testsupport::SdlRenderer sdl;
    WorldBuilder builder(sdl.get());
    auto fileOf = [&](const SDL_Texture* texture) {
        for (const auto& [key, loaded] : builder.textures())
            if (loaded && loaded == texture) return levelFile(key);
        return std::string("(no picture)");
    };
    World* sky = builder.sky();
    // A row appended to the layout and not to the scene, named so that it can be copied over.
    std::string lacking;
    const Table<WorldBuilder::Block> layout = WorldBuilder::skyLayout();
    for (size_t i = std::size(bare::kObstacles); i < layout.size(); ++i)
        lacking += " row " + std::to_string(i + 1) + " {\"" + layout[i].key + "\", " +
                   std::to_string(layout[i].x) + ", " + std::to_string(layout[i].y) + ", " +
                   std::to_string(layout[i].w) + ", " + std::to_string(layout[i].h) + "}";
    ASSERT_EQ(std::size(bare::kObstacles), sky->obstacles().size())
        << kFix << (lacking.empty() ? "" : "; kObstacles lacks the layout's" + lacking);
    for (size_t i = 0; i < sky->obstacles().size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1) + kFix);
        const Obstacle& game = *sky->obstacles()[i];
        const int* o = bare::kObstacles[i];
        ASSERT_GE(o[0], 0);
        ASSERT_LT(o[0], bare::kPictureCount);
        EXPECT_EQ(bare::kPictures[o[0]], fileOf(game.sprite().getTexture()));
        const SDL_Rect scene{o[1], o[2], o[3], o[4]};
        testsupport::expectRect(game.box(), scene);
        testsupport::expectRect(game.sprite().getRect(), scene);
    }
    EXPECT_EQ(bare::kPictures[bare::kBackground], fileOf(sky->sprite().getTexture())) << kFix;
    delete sky;
}

TEST(BareScene, DrawsTheGamesRobotPictures) {
    EXPECT_EQ(bare::kPictures[bare::kRobot], robotFile("stand")) << kFix;
    EXPECT_EQ(bare::kPictures[bare::kSecondRobot], robotFile("left_move")) << kFix;
}

}  // namespace

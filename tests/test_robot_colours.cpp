// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The two robots must be told apart at a glance: the first player's robot shows the pictures' own
// colours, the second one's is tinted warm. Checked on the textures and on real drawn pixels.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "Animation/AnimationBuilder.h"
#include "GameEnv/Player.h"
#include "support/sdl_test.h"

namespace {

using Pos = std::pair<int, int>;
using Rgb = std::array<int, 3>;

// Each test has its own renderer, made before its players and released after them.
class RobotColours : public testing::Test {
  protected:
    SDL_Renderer* renderer() const { return _sdl.get(); }

    testsupport::SdlRenderer _sdl;
};

// Lets the test see the robot textures that a player's builder holds.
class InspectedPlayer : public Player {
  public:
    using Player::Player;
    const AnimationBuilder& builder() const { return _builder; }
};

const Rgb kPlain = {255, 255, 255};
const Rgb kWarm = {255, 140, 90};

TEST_F(RobotColours, EverySecondPlayerTintsEachOfItsRobotTextures) {
    // Two players in a row: one odd-numbered and one even-numbered, whichever tests ran before.
    const InspectedPlayer players[] = {{Pos(100, 250), renderer()}, {Pos(300, 250), renderer()}};
    ASSERT_NE(players[0].id() % 2, players[1].id() % 2);
    for (const InspectedPlayer& p : players) {
        const Rgb& expected = p.id() % 2 == 1 ? kPlain : kWarm;
        ASSERT_EQ(p.builder().textures().size(), AnimationBuilder::pictures().size());
        for (const auto& [key, texture] : p.builder().textures()) {
            SCOPED_TRACE("player " + std::to_string(p.id()) + ", texture " + key);
            ASSERT_NE(texture, nullptr);
            Uint8 r = 0, g = 0, b = 0;
            ASSERT_EQ(SDL_GetTextureColorMod(texture, &r, &g, &b), 0);
            EXPECT_EQ((Rgb{r, g, b}), expected);
        }
    }
}

struct Average {
    double r = 0, g = 0, b = 0;
    int pixels = 0;
    double warmth() const { return r - b; }
};

// The average colour of the pixels in box that are not the white of the cleared frame.
Average averageOfNonWhite(const std::vector<Uint8>& rgba, int pitch, const SDL_Rect& box) {
    Average a;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Uint8* px = &rgba[y * pitch + x * 4];
            if (px[0] + px[1] + px[2] >= 3 * 240) continue;
            a.r += px[0], a.g += px[1], a.b += px[2];
            ++a.pixels;
        }
    }
    if (a.pixels) a.r /= a.pixels, a.g /= a.pixels, a.b /= a.pixels;
    return a;
}

TEST_F(RobotColours, TheSecondRobotIsDrawnClearlyWarmerThanTheFirst) {
    // Players are numbered in the order they are made, by whichever tests ran before: one or two are
    // made and let go first, so that the pair starts with an odd-numbered, untinted one.
    {
        const Player probe(Pos(25, 20), renderer());
        if (probe.id() % 2 == 1) {
            const Player spare(Pos(25, 20), renderer());
        }
    }
    const Player first(Pos(25, 20), renderer());
    const Player second(Pos(100, 20), renderer());
    ASSERT_EQ(first.id() % 2, 1) << "the first of the pair must be an untinted player";
    ASSERT_EQ(second.id(), first.id() + 1);

    SDL_Renderer* r = renderer();
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    ASSERT_EQ(SDL_RenderClear(r), 0) << SDL_GetError();
    for (const Player* p : {&first, &second}) {
        ASSERT_NE(p->sprite().getTexture(), nullptr);
        ASSERT_EQ(SDL_RenderCopy(r, p->sprite().getTexture(), nullptr, p->sprite().getRect()), 0)
            << SDL_GetError();
    }
    // The strip that holds both robots, read back as it was drawn.
    const SDL_Rect strip = {0, 0, 175, 140};
    const int pitch = strip.w * 4;
    std::vector<Uint8> rgba(static_cast<size_t>(pitch) * strip.h);
    ASSERT_EQ(SDL_RenderReadPixels(r, &strip, SDL_PIXELFORMAT_RGBA32, rgba.data(), pitch), 0)
        << SDL_GetError();

    // For a look at the two robots side by side, written only when asked for.
    if (const char* file = std::getenv("TERVASK_ROBOT_COLOURS_FRAME")) {
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), strip.w, strip.h, 32, pitch,
                                                                SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(frame, nullptr) << SDL_GetError();
        EXPECT_EQ(IMG_SavePNG(frame, file), 0) << SDL_GetError();
        SDL_FreeSurface(frame);
    }

    const Average plain = averageOfNonWhite(rgba, pitch, *first.sprite().getRect());
    const Average warm = averageOfNonWhite(rgba, pitch, *second.sprite().getRect());
    std::cout << "robot 1 average " << plain.r << " " << plain.g << " " << plain.b << " over " << plain.pixels
              << " px; robot 2 average " << warm.r << " " << warm.g << " " << warm.b << " over "
              << warm.pixels << " px" << std::endl;

    // Both robots were drawn: a good part of each box is picture, not background.
    EXPECT_GT(plain.pixels, 50 * 100 / 4);
    EXPECT_GT(warm.pixels, 50 * 100 / 4);
    // The first robot is neutral or cool, the second clearly warm.
    EXPECT_LE(plain.warmth(), 10.0);
    EXPECT_GE(warm.warmth(), 60.0);
    EXPECT_GE(warm.warmth() - plain.warmth(), 60.0);
}

}  // namespace

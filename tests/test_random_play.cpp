// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Long random play: a hundred thousand frames of the real game with random presses and releases of
// every bound key and of a few unbound ones, checking after every frame what must always hold.
//
// Most frames run the frame's stages one by one (events, dispatch, then per player: animation step,
// collision step, hits), which lets the test probe each player's support at the very moment the game
// decides it; one frame in ten runs the game's own update() and one in a thousand the whole step()
// with drawing. The seed is fixed so that a failure replays; TERVASK_RANDOM_PLAY_SEED picks another.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "GameEnv/Game.h"
#include "gui/display.h"
#include "support/frame_output.h"
#include "support/game_harness.h"

namespace {

const int kFrames = 100000;
const int kUpdateEvery = 10;  // frames run by the game's own update()
const int kDrawEvery = 1000;  // frames run by the whole step(), drawing included
const int kPhase = 2000;      // busy and calm stretches alternate

// Every bound key, the real F1 and F2 included, then unbound ones.
const SDL_Keycode kKeys[] = {SDLK_ESCAPE, SDLK_q,    SDLK_d,     SDLK_s,    SDLK_SPACE,    SDLK_g,
                             SDLK_F1,     SDLK_LEFT, SDLK_RIGHT, SDLK_DOWN, SDLK_KP_ENTER, SDLK_KP_0,
                             SDLK_F2,     SDLK_a,    SDLK_z,     SDLK_UP,   SDLK_RETURN};

bool outOfWindow(const std::pair<int, int>& pos) {
    return testsupport::whollyOutsideWindow(Display::Instance().getWindow(), pos);
}

struct Range {
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    void see(const std::pair<int, int>& p) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
};

unsigned int seed() {
    const char* chosen = std::getenv("TERVASK_RANDOM_PLAY_SEED");
    return chosen && *chosen ? static_cast<unsigned int>(std::strtoul(chosen, nullptr, 10)) : 20240611u;
}

TEST(RandomPlay, HundredThousandFramesKeepEveryRule) {
    Game& game = Game::Instance();
    const World& world = *game.world();
    const std::vector<Player*> players = game.PList();
    ASSERT_EQ(players.size(), 2u);
    ASSERT_EQ(testsupport::restart(game), "");
    const unsigned int theSeed = seed();
    std::mt19937 random(theSeed);
    std::uniform_int_distribution<size_t> anyKey(0, std::size(kKeys) - 1);
    std::uniform_int_distribution<int> eventCount(0, 3);
    std::uniform_real_distribution<double> chance(0.0, 1.0);

    std::set<int> pressed;  // pressed and not released since, by this script
    Range seen[2];
    long outside[2] = {0, 0}, hits = 0, clashes = 0, warnings = 0, falls[2] = {0, 0};
    long pushedOut = 0;

    for (int frame = 0; frame < kFrames; ++frame) {
        const double pressChance = (frame / kPhase) % 2 == 0 ? 0.45 : 0.15;
        for (int n = eventCount(random); n > 0; --n) {
            const SDL_Keycode key = kKeys[anyKey(random)];
            const bool down = chance(random) < pressChance;
            ASSERT_TRUE(testsupport::pushKey(down ? SDL_KEYDOWN : SDL_KEYUP, key)) << SDL_GetError();
            if (down)
                pressed.insert(key);
            else
                pressed.erase(key);
        }

        const bool whole = frame % kDrawEvery == kDrawEvery - 1;
        const bool ownUpdate = !whole && frame % kUpdateEvery == kUpdateEvery - 1;
        bool unsupported[2] = {false, false};
        std::string out;
        {
            const testsupport::FrameOutput capture;
            if (whole) {
                game.step();
            } else if (ownUpdate) {
                game.handleEvents();
                game.update();
            } else {
                game.handleEvents();
                const std::set<int> dispatched = game.currInputs();
                game.executeInput(dispatched);
                for (size_t i = 0; i < players.size(); ++i) {
                    Player* p = players[i];
                    p->nextAnim();
                    seen[i].see(p->pos());
                    if (outOfWindow(p->pos())) ++outside[i];
                    unsupported[i] = !testsupport::supported(*p, world);
                    game.checkCollisions(p);
                    ASSERT_FALSE(outOfWindow(p->pos()))
                        << "player " << i + 1 << " left at (" << p->pos().first << ", " << p->pos().second
                        << ") by its own collision step";
                    game.checkHits(p);
                }
            }
            out = capture.text();
        }
        SCOPED_TRACE("seed " + std::to_string(theSeed) + ", frame " + std::to_string(frame));

        // The rules of every frame, then what only frames run stage by stage can show.
        ASSERT_EQ(testsupport::brokenRule(game, pressed, out), "");
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line == "Game Warning : Invalid Input")
                ++warnings;
            else if (line == "Active collision !")
                ++clashes;
            else
                ++hits;
        }
        game.quit() = false;

        // F1 and F2, which the collision step sets in every frame, whatever the keyboard did, are
        // present exactly when that player was found with nothing under it. A real F1 press therefore
        // counts only for the dispatch of its own frame, and a real release of a falling player's key
        // is undone.
        const std::set<int>& held = game.currInputs();
        for (size_t i = 0; i < players.size(); ++i) {
            if (held.count(testsupport::kFallKeyOf[i])) ++falls[i];
            if (!whole && !ownUpdate) {
                ASSERT_EQ(held.count(testsupport::kFallKeyOf[i]) == 1, unsupported[i]) << "player " << i + 1;
            }
        }

        for (size_t i = 0; i < players.size(); ++i) {
            seen[i].see(players[i]->pos());
            if (outOfWindow(players[i]->pos())) ++pushedOut;
        }
    }

    for (size_t i = 0; i < 2; ++i)
        std::printf(
            "[ random play ] seed %u, player %zu: x %d..%d, y %d..%d; outside the window after %ld "
            "animation steps; fall key held in %ld frames\n",
            theSeed, i + 1, seen[i].minX, seen[i].maxX, seen[i].minY, seen[i].maxY, outside[i], falls[i]);
    std::printf(
        "[ random play ] %d frames: %ld hits, %ld clashes (%ld ending a frame out of the window), %ld "
        "invalid-input warnings\n",
        kFrames, hits, clashes, pushedOut, warnings);
    // The robots did move about: a script that never reached the game would leave them at their starts.
    EXPECT_GT(seen[0].maxX - seen[0].minX, 200);
    EXPECT_GT(seen[1].maxX - seen[1].minX, 200);
    EXPECT_GT(hits, 0);
}

}  // namespace

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TESTS_SUPPORT_PLAY_RULES_H
#define TERVASK_TESTS_SUPPORT_PLAY_RULES_H

// Two rules of play written here on their own, not by the game's formulas, so that a fault in those
// cannot hide from the checks of played frames (random play, the fuzzer): where a robot stands
// against the real window, measured from the window's own edges, and whether it stands on something.

#include <SDL.h>

#include <utility>

#include "GameEnv/Player.h"
#include "GameEnv/World.h"
#include "Geometry.h"

namespace testsupport {

// The robot's 50 x 100 box, whose top-left corner is pos, shares no pixel with the window's area.
inline bool whollyOutsideWindow(SDL_Window* window, const std::pair<int, int>& pos) {
    SDL_Rect view{0, 0, 0, 0};
    SDL_GetWindowSize(window, &view.w, &view.h);
    const SDL_Rect robot{pos.first, pos.second, kPlayerWidth, kPlayerHeight};
    return SDL_HasIntersection(&view, &robot) == SDL_FALSE;
}

// A body rectangle one pixel lower meets an obstacle's box.
inline bool supported(const Player& p, const World& world) {
    for (const SDL_Rect* body : p.currFrame()->pHitBox()) {
        SDL_Rect below = *body;
        below.y += 1;
        for (const Obstacle* o : world.obstacles())
            if (SDL_HasIntersection(&below, o->box())) return true;
    }
    return false;
}

}  // namespace testsupport

#endif

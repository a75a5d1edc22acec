// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TESTS_SUPPORT_WINDOW_RULES_H
#define TERVASK_TESTS_SUPPORT_WINDOW_RULES_H

// Where a robot stands against the real window, measured from the window's own edges rather than by
// the formula the game uses, so that a fault in that formula cannot hide from the checks.

#include <SDL.h>

#include <utility>

#include "Geometry.h"

namespace testsupport {

// The robot's 50 x 100 box, whose top-left corner is pos, shares no pixel with the window's area.
inline bool whollyOutsideWindow(SDL_Window* window, const std::pair<int, int>& pos) {
    SDL_Rect view{0, 0, 0, 0};
    SDL_GetWindowSize(window, &view.w, &view.h);
    const SDL_Rect robot{pos.first, pos.second, kPlayerWidth, kPlayerHeight};
    return SDL_HasIntersection(&view, &robot) == SDL_FALSE;
}

}  // namespace testsupport

#endif

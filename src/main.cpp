// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "GameEnv/Game.h"
#include "gui/display.h"

// The display and the game are already built when main starts, and are torn down after it returns.
int main(int, char**) {
    Game& game = Game::Instance();
    // Without a renderer nothing could ever be shown or closed: the display has said why, so stop.
    if (!Display::Instance().getRenderer()) return 1;
    while (!game.quit()) {
        game.run();
        SDL_Delay(1);
    }
    return 0;
}

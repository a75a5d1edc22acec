// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The game's start-up as a whole process: the display and the game are built during static
// initialisation (window, renderer, every picture, both players), and torn down after main returns.
// With an argument N it also plays N frames without the pacing, for the peak memory of playing.
#define SDL_MAIN_HANDLED
#include <cstdlib>

#include "GameEnv/Game.h"
#include "bare_scene.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
    Game& game = Game::Instance();
    for (int i = 0; i < frames; ++i) {
        game.step();
        bare::finish(Display::Instance().getRenderer());
    }
    return Display::Instance().getRenderer() ? 0 : 1;
}

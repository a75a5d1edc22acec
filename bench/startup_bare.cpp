// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Bare SDL start-up, the floor of the game's: video, window, renderer and image library as the display
// sets them up, every picture of the game decoded and made textures once, then everything released
// again. With an argument N it also makes N frames of the game's draws, for the peak memory of playing.
#define SDL_MAIN_HANDLED
#include <cstdlib>

#include "bare_scene.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
    bare::Window window;
    if (!window.open("Tervask")) return 1;
    bool complete = false;
    {
        const bare::Scene scene(window.renderer);
        complete = scene.complete();
        for (int i = 0; i < frames; ++i) {
            scene.frame();
            bare::finish(window.renderer);
        }
    }
    window.close();
    IMG_Quit();
    SDL_Quit();
    return complete ? 0 : 1;
}

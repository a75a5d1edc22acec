// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Asks the SDL in use, on the video driver the environment names, for the renderer the game asks for
// (the first accelerated one) and prints its name, or nothing when there is none. Whether a driver that
// shows nothing has one is SDL's business: SDL2's dummy driver has none, SDL3's, under sdl2-compat, a
// software one. no_video.sh runs it to know which of the game's two answers to expect.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) return 1;
    int status = 1;
    if (SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(renderer, &info) == 0) std::printf("%s\n", info.name);
            SDL_DestroyRenderer(renderer);
        }
        status = 0;
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}

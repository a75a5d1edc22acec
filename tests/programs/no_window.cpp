// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Linked into a copy of the game with -Wl,--wrap=SDL_CreateWindow, so that the game's window cannot be
// made although SDL itself has started: the one start-up failure no real desktop can be made to show
// on demand. The end-to-end check no_video.sh runs that copy.
#include <SDL.h>

extern "C" SDL_Window* __wrap_SDL_CreateWindow(const char*, int, int, int, int, Uint32) {
    SDL_SetError("no window for this test");
    return nullptr;
}

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TESTS_SUPPORT_KEYS_H
#define TERVASK_TESTS_SUPPORT_KEYS_H

// The one way the tests, the fuzzer and the benchmark press keys: an event in SDL's real queue, as the
// keyboard would make it, for the game to drain. Free of Google Test, for the fuzzer and the benchmark.

#include <SDL.h>

namespace testsupport {

// Queues a key event (SDL_KEYDOWN or SDL_KEYUP); false when SDL refused it.
inline bool pushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return SDL_PushEvent(&e) == 1;
}

}  // namespace testsupport

#endif

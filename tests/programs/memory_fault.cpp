// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Linked into a copy of the game with -Wl,--wrap=SDL_Delay, so that the game's own loop makes one
// memory fault at its first pause, the one TERVASK_MEMORY_FAULT names: "leak" loses a block of 16
// bytes, "overread" reads the byte just past one. Without it, the copy is the game. The self-test of
// memcheck.sh gives the check that copy, which must find the fault in the game's code: every frame of
// the fault's stack but the allocator's is in the executable it was given.
#include <SDL.h>

#include <cstring>

extern "C" void __real_SDL_Delay(Uint32 ms);

namespace {
// Volatile, so that the compiler keeps the block and the read, which nothing else uses.
char* volatile block = nullptr;
volatile char byte = 0;
}  // namespace

extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    static bool done = false;
    const char* fault = SDL_getenv("TERVASK_MEMORY_FAULT");
    if (!done && fault) {
        done = true;
        block = new char[16]();
        if (std::strcmp(fault, "overread") == 0) {
            byte = block[16];
            delete[] block;
        }
        block = nullptr;  // after a leak, nothing points to the block any more
    }
    __real_SDL_Delay(ms);
}

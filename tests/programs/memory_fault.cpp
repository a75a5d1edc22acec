// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Linked into a copy of the game with -Wl,--wrap=SDL_Delay, so that the copy makes the one memory fault
// TERVASK_MEMORY_FAULT names; without it, the copy is the game. The self-test of memcheck.sh gives the
// check that copy, which must find the fault in the game's code by either of its two marks:
//   leak      loses a block of 16 bytes as the program starts, before the game is built: no frame of
//             its stack is in src/, so only the executable's name says that it is the game's;
//   overread  reads the byte just past a block at the game loop's first pause, called from src/.
#include <SDL.h>

#include <cstring>

extern "C" void __real_SDL_Delay(Uint32 ms);

namespace {
// Volatile, so that the compiler keeps the block and the read, which nothing else uses.
char* volatile block = nullptr;
volatile char byte = 0;

bool planted(const char* fault) {
    const char* chosen = SDL_getenv("TERVASK_MEMORY_FAULT");
    return chosen && std::strcmp(chosen, fault) == 0;
}

bool loseBlock() {
    if (!planted("leak")) return false;
    block = new char[16]();
    block = nullptr;  // the only pointer to it: the block is lost
    return true;
}
const bool lost = loseBlock();
}  // namespace

extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    static bool done = false;
    if (!done && planted("overread")) {
        done = true;
        block = new char[16]();
        byte = block[16];
        delete[] block;
        block = nullptr;
    }
    __real_SDL_Delay(ms);
}

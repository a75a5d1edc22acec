// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Coverage-guided fuzzing of the frame. libFuzzer's input is read as frames of key presses and
// releases, pushed as SDL key events and played through the real Game::step() (not run(), which would
// sleep out each frame's 17 ms), from the state the game starts in. After every frame the rules that must
// always hold are checked (tests/support/game_harness.h, as random play and the scenario tests do); a
// broken one prints the frames played, as the lines of a scenario test, and
// aborts, so that libFuzzer keeps the input.
//
// The input, byte by byte: a frame's first byte gives its number of key events (the byte modulo 4),
// each of the next ones is an event: bit 0 presses (1) or releases (0), the other bits pick the key in
// kKeys (modulo its size). A frame cut short by the end of the input plays the events it has.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameEnv/Game.h"
#include "Geometry.h"
#include "support/frame_output.h"
#include "support/game_harness.h"

namespace {

const struct {
    SDL_Keycode key;
    const char* name;  // as a scenario test names it
} kKeys[] = {
    // Player 1's keys, Player 2's keys (Escape aside: it ends the game), the fall keys, one unbound key
    {SDLK_q, "SDLK_q"},         {SDLK_d, "SDLK_d"},       {SDLK_s, "SDLK_s"},
    {SDLK_SPACE, "SDLK_SPACE"}, {SDLK_g, "SDLK_g"},       {SDLK_LEFT, "SDLK_LEFT"},
    {SDLK_RIGHT, "SDLK_RIGHT"}, {SDLK_DOWN, "SDLK_DOWN"}, {SDLK_KP_ENTER, "SDLK_KP_ENTER"},
    {SDLK_KP_0, "SDLK_KP_0"},   {SDLK_F1, "SDLK_F1"},     {SDLK_F2, "SDLK_F2"},
    {SDLK_a, "SDLK_a"},
};
// Ten seconds of play: long enough to cross the level, short enough for thousands of inputs a minute.
const size_t kMaxFrames = 600;

const SDL_Rect kOnePixel{0, 0, 1, 1};

// Waits for the frame's drawing to be done. On the offscreen driver nothing else does: the GL driver
// would keep every frame's work queued, some 100 KB a frame, until the fuzzer ran out of memory.
void finishDrawing() {
    Uint32 pixel = 0;
    SDL_RenderReadPixels(Display::Instance().getRenderer(), &kOnePixel, SDL_PIXELFORMAT_RGBA32, &pixel,
                         sizeof pixel);
}

struct Event {
    size_t key;  // index in kKeys
    bool down;
};
using Frames = std::vector<std::vector<Event>>;

Frames decode(const uint8_t* data, size_t size) {
    Frames frames;
    size_t at = 0;
    while (at < size && frames.size() < kMaxFrames) {
        size_t count = data[at++] % 4;
        std::vector<Event> events;
        for (; count > 0 && at < size; --count, ++at)
            events.push_back({static_cast<size_t>(data[at] >> 1) % std::size(kKeys), (data[at] & 1) == 1});
        frames.push_back(events);
    }
    return frames;
}

// One frame as a scenario test plays it: its presses and releases in order, then the frame.
std::string scenarioLine(const std::vector<Event>& events) {
    std::string line;
    for (size_t i = 0; i < events.size(); ++i) {
        const bool opens = i == 0 || events[i - 1].down != events[i].down;
        const bool closes = i + 1 == events.size() || events[i + 1].down != events[i].down;
        if (opens) line += events[i].down ? "press({" : "release({";
        line += kKeys[events[i].key].name;
        line += closes ? "}); " : ", ";
    }
    return line + "frame();";
}

// The frames up to the one that broke a rule, a run of identical frames as one loop.
void printScenario(const Frames& frames, size_t upTo) {
    for (size_t f = 0; f <= upTo && f < frames.size();) {
        const std::string line = scenarioLine(frames[f]);
        size_t run = 1;
        while (f + run <= upTo && scenarioLine(frames[f + run]) == line) ++run;
        if (run == 1)
            std::fprintf(stderr, "    %s  // %zu\n", line.c_str(), f + 1);
        else
            std::fprintf(stderr, "    for (int i = 0; i < %zu; ++i) { %s }  // %zu to %zu\n", run,
                         line.c_str(), f + 1, f + run);
        f += run;
    }
}

[[noreturn]] void fail(const std::string& why, const Frames& frames, size_t frame) {
    std::fprintf(stderr, "Tervask fuzz: after frame %zu: %s\nThe frames from the start of the game:\n",
                 frame + 1, why.c_str());
    printScenario(frames, frame);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_Window* window = Display::Instance().getWindow();
    int width = 0, height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    if (width != kWindowWidth || height != kWindowHeight || !Display::Instance().getRenderer()) {
        std::fprintf(stderr,
                     "Tervask fuzz: no %d x %d window to play in (%d x %d; SDL_VIDEODRIVER=offscreen?)\n",
                     kWindowWidth, kWindowHeight, width, height);
        std::exit(1);
    }
    // Every frame is drawn, every call made, but onto one pixel: the rules live in the logic, and
    // filling the whole window in the software rasteriser would cost ten times the rest of the frame.
    SDL_RenderSetClipRect(Display::Instance().getRenderer(), &kOnePixel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& game = Game::Instance();
    const std::string notBack = testsupport::restart(game);
    if (!notBack.empty()) {
        std::fprintf(stderr, "Tervask fuzz: the game did not go back to its starting state: %s\n",
                     notBack.c_str());
        std::abort();
    }
    const Frames frames = decode(data, size);
    std::set<int> pressed;  // pressed and not released since, by this input
    for (size_t f = 0; f < frames.size(); ++f) {
        for (const Event& e : frames[f]) {
            const SDL_Keycode key = kKeys[e.key].key;
            if (!testsupport::pushKey(e.down ? SDL_KEYDOWN : SDL_KEYUP, key))
                fail(std::string("SDL refused a key event: ") + SDL_GetError(), frames, f);
            if (e.down)
                pressed.insert(key);
            else
                pressed.erase(key);
        }
        std::string out;
        {
            const testsupport::FrameOutput capture;
            game.step();
            out = capture.text();
        }
        finishDrawing();
        const std::string broken = testsupport::brokenRule(game, pressed, out);
        if (!broken.empty()) fail(broken, frames, f);
    }
    return 0;
}

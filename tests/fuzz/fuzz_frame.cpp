// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Coverage-guided fuzzing of the frame. libFuzzer's input is read as frames of key presses and
// releases, pushed as SDL key events and played through the real Game::step() (not run(), which would
// sleep out each frame's 17 ms), from the state the game starts in. After every frame the rules that must
// always hold are checked; a broken one prints the frames played, as the lines of a scenario test, and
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
#include "support/play_rules.h"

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
const SDL_Keycode kUnbound = SDLK_a;
const SDL_Keycode kFallKey[] = {SDLK_F1, SDLK_F2};  // Player 1's, Player 2's
const std::pair<int, int> kStart[] = {{50, 250}, {1180, 250}};
// A clash in Player 2's turn pushes Player 1 this far sideways after Player 1's own collision step: the
// one way a robot ends a frame outside the window, and then by no more than this.
const int kClashPushBack = 50;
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

std::set<int> withoutFallKeys(const std::set<int>& keys) {
    std::set<int> rest;
    for (int k : keys)
        if (k != kFallKey[0] && k != kFallKey[1]) rest.insert(k);
    return rest;
}

[[noreturn]] void fail(const std::string& why, const Frames& frames, size_t frame) {
    std::fprintf(stderr, "Tervask fuzz: after frame %zu: %s\nThe frames from the start of the game:\n",
                 frame + 1, why.c_str());
    printScenario(frames, frame);
    std::abort();
}

std::string at(const std::pair<int, int>& pos) {
    return "(" + std::to_string(pos.first) + ", " + std::to_string(pos.second) + ")";
}

bool pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return SDL_PushEvent(&e) == 1;
}

// Back to the state the game starts in: every key released, not quitting, not in menu mode, both
// robots standing at their starts and facing right (a walk turns a robot, the stand cancels the walk).
void restart(Game& game) {
    const std::set<int> held = game.currInputs();
    for (int key : held) pushKey(key, false);
    game.handleEvents();
    game.quit() = false;
    game.menu() = false;
    for (Player* p : game.PList()) {
        p->stand(p->pos());
        p->moveRight();
    }
    game.reset();
    bool ready = game.currInputs().empty();
    for (size_t i = 0; i < game.PList().size(); ++i) {
        const Player* p = game.PList()[i];
        ready = ready && p->facingRight() && p->pos() == kStart[i] && p->currAnim().name() == "Stand";
    }
    if (!ready) {
        std::fprintf(stderr, "Tervask fuzz: the game did not go back to its starting state\n");
        std::abort();
    }
}

// Every line the game writes in a frame is one of its own; one warning per unbound key held.
void checkOutput(const std::string& out, const std::set<int>& pressed, bool& clashed, const Frames& frames,
                 size_t f) {
    std::istringstream lines(out);
    size_t warnings = 0;
    clashed = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "Game Warning : Invalid Input")
            ++warnings;
        else if (line == "Active collision !")
            clashed = true;
        else if (line != "Player 1 hit Player 2 !" && line != "Player 2 hit Player 1 !")
            fail("unexpected output: " + line, frames, f);
    }
    if (warnings != pressed.count(kUnbound))
        fail(std::to_string(warnings) + " invalid-input warnings, for " +
                 std::to_string(pressed.count(kUnbound)) + " unbound key held",
             frames, f);
}

void checkPlayers(Game& game, bool clashed, const Frames& frames, size_t f) {
    SDL_Window* window = Display::Instance().getWindow();
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    for (size_t i = 0; i < game.PList().size(); ++i) {
        const Player& p = *game.PList()[i];
        const std::string who = "player " + std::to_string(i + 1);
        const Animation& a = p.currAnim();
        if (a.progress() < 1 || a.progress() > a.duration())
            fail(who + " on frame " + std::to_string(a.progress()) + " of its " +
                     std::to_string(a.duration()) + "-frame \"" + a.name() + "\"",
                 frames, f);
        // A fall key is held for a robot found with nothing under it. The frame tested is the one drawn
        // now unless something moved the robot since: a push out of an obstacle, which only follows an
        // overlap, and so support; a reset, to a start in the air; or a clash, which is let be.
        if (game.currInputs().count(kFallKey[i]) && testsupport::supported(p, *game.world()) && !clashed)
            fail(who + " standing on something at " + at(p.pos()) + " with its fall key held", frames, f);
        if (testsupport::whollyOutsideWindow(window, p.pos()) && !(clashed && i == 0))
            fail(who + " wholly outside the window at " + at(p.pos()), frames, f);
        // Inside the window but for the clash's push-back, sideways.
        const int x = p.pos().first, y = p.pos().second;
        if (x <= -kPlayerWidth - kClashPushBack || x >= width + kClashPushBack || y <= -kPlayerHeight ||
            y >= height)
            fail(who + " out of every sane range at " + at(p.pos()), frames, f);
    }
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
    restart(game);
    const Frames frames = decode(data, size);
    std::set<int> pressed;  // pressed and not released since, by this input
    for (size_t f = 0; f < frames.size(); ++f) {
        for (const Event& e : frames[f]) {
            const SDL_Keycode key = kKeys[e.key].key;
            if (!pushKey(key, e.down))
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
        bool clashed = false;
        checkOutput(out, pressed, clashed, frames, f);
        if (game.quit()) fail("the game quit without Escape", frames, f);
        // The held keys: the ones pressed and not released, and the fall keys the collision step holds
        // for a robot with nothing under it; nothing else.
        if (withoutFallKeys(game.currInputs()) != withoutFallKeys(pressed))
            fail("the held keys are not the keys pressed", frames, f);
        checkPlayers(game, clashed, frames, f);
    }
    return 0;
}

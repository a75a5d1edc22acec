// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The display the game opens and the frame loop's event handling, menu mode and pacing. This program
// references the game, so the display and the game are built (offscreen) before the tests start.

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Drawable.h"
#include "GameEnv/Game.h"
#include "Toolbox.h"
#include "gui/display.h"
#include "gui/sprite.h"
#include "support/game_harness.h"
#include "support/sdl_test.h"

namespace {

// The least a Drawable can be: one sprite.
class Picture : public Drawable {
  public:
    Picture(SDL_Rect* rect, SDL_Texture* texture) : _sprite(rect, texture) {}
    Sprite& sprite() override { return _sprite; }
    const Sprite& sprite() const override { return _sprite; }

  private:
    Sprite _sprite;
};

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(SDL_Renderer* renderer, int x, int y) {
    Uint8 px[4] = {};
    const SDL_Rect at{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGBA32, px, 4) != 0)
        ADD_FAILURE() << "SDL_RenderReadPixels: " << SDL_GetError();
    return {px[0], px[1], px[2]};
}

// The OpenGL renderer's filtering and blending are not exact.
void expectColour(const Rgb& got, const Rgb& want, const std::string& where) {
    const int tolerance = 12;
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

const Rgb kWhite{255, 255, 255};

TEST(GameDisplay, OpensTheTervaskWindowWithAnAcceleratedWhiteRenderer) {
    const Display& d = Display::Instance();
    SDL_Window* window = d.getWindow();
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Tervask");
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
    EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);

    SDL_Renderer* renderer = d.getRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(SDL_GetRenderer(window), renderer);
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0) << SDL_GetError();
    EXPECT_TRUE(info.flags & SDL_RENDERER_ACCELERATED) << info.name;
    EXPECT_FALSE(info.flags & SDL_RENDERER_PRESENTVSYNC) << "frames are paced by the game alone";
    Uint8 r = 0, g = 0, b = 0, a = 0;
    ASSERT_EQ(SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a), 0);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(a, 255);
}

// The start-up happens before any test can capture it, so run this very program again with no test
// selected and read what it printed while the display and the game were built.
TEST(GameDisplay, StartsWithoutAnyDisplayMessage) {
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --gtest_filter=NoTest.None";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string out;
    char buffer[512];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, child)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(child), 0) << out;

    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The game's report shows that the start-up output was captured at all.
    const auto world = std::find(lines.begin(), lines.end(), "World : Sky World");
    ASSERT_NE(world, lines.end()) << out;
    ASSERT_GE(lines.end() - world, 3) << out;
    EXPECT_EQ(world[1], "Player 1 ready !");
    EXPECT_EQ(world[2], "Player 2 ready !");
    for (const char* message : {"SDL n'a pas pu", "Attention : le filtrage", "La fenetre n'a pas pu",
                                "Le renderer n'a pas pu", "SDL_image n'a pas pu"}) {
        for (const std::string& line : lines) EXPECT_NE(line.rfind(message, 0), 0u) << line;
    }
}

class DisplayDrawing : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(_renderer, nullptr);
        SDL_RenderClear(_renderer);  // the game's opaque white
    }

    SDL_Renderer* _renderer = Display::Instance().getRenderer();
};

TEST_F(DisplayDrawing, NullTextureDrawsAndPrintsNothing) {
    Picture blank(createRect(200, 100, 100, 100), nullptr);
    const std::string out = testsupport::captureStdout([&] { Display::Instance().draw(&blank); });
    EXPECT_EQ(out, "");
    for (const auto& at : {SDL_Point{200, 100}, SDL_Point{250, 150}, SDL_Point{299, 199}})
        expectColour(pixelAt(_renderer, at.x, at.y), kWhite, "inside the rectangle");
}

TEST_F(DisplayDrawing, StretchesTheWholeTextureOverTheRectangle) {
    // Four texels of known colours, drawn into a 100 x 100 rectangle: each fills one quarter.
    const Uint8 texels[2 * 2 * 4] = {
        255, 0, 0,   255, /**/ 0, 255, 0, 255,  // red, green
        0,   0, 255, 255, /**/ 0, 0,   0, 255,  // blue, black
    };
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2, 2);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, texels, 2 * 4), 0) << SDL_GetError();
    Picture quarters(createRect(200, 100, 100, 100), texture);

    const std::string out = testsupport::captureStdout([&] { Display::Instance().draw(&quarters); });
    EXPECT_EQ(out, "");
    const struct {
        SDL_Point at;
        Rgb colour;
        const char* where;
    } probes[] = {
        {{225, 125}, {255, 0, 0}, "top-left quarter"},
        {{275, 125}, {0, 255, 0}, "top-right quarter"},
        {{225, 175}, {0, 0, 255}, "bottom-left quarter"},
        {{275, 175}, {0, 0, 0}, "bottom-right quarter"},
        {{201, 101}, {255, 0, 0}, "top-left corner"},
        {{298, 198}, {0, 0, 0}, "bottom-right corner"},
        {{199, 150}, kWhite, "left of the rectangle"},
        {{300, 150}, kWhite, "right of the rectangle"},
        {{250, 99}, kWhite, "above the rectangle"},
        {{250, 200}, kWhite, "below the rectangle"},
        // Scaled textures are filtered linearly: where two texels meet, the pixels are half of each,
        // which nearest-texel scaling would paint the one colour or the other.
        {{249, 125}, {128, 128, 0}, "between red and green"},
        {{225, 149}, {128, 0, 128}, "between red and blue"},
    };
    for (const auto& p : probes) expectColour(pixelAt(_renderer, p.at.x, p.at.y), p.colour, p.where);
    SDL_DestroyTexture(texture);

    // The game's own pictures are made with the same filtering.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    ASSERT_EQ(SDL_GetTextureScaleMode(Game::Instance().world()->sprite().getTexture(), &mode), 0)
        << SDL_GetError();
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
}

// Events pushed into SDL's real queue and drained by the game. Each test leaves the game as it begins:
// no key held, not quitting, not in menu mode, both players back at their start and facing right.
class FrameLoop : public testing::Test {
  protected:
    void SetUp() override {
        restore();
        _p1 = _game.PList().at(0);
        _p2 = _game.PList().at(1);
    }
    void TearDown() override { restore(); }

    void restore() { EXPECT_EQ(testsupport::restart(_game), ""); }

    static void push(Uint32 type, int key, Uint8 repeat = 0) {
        ASSERT_TRUE(testsupport::pushKey(type, key, repeat)) << SDL_GetError();
    }
    static void pushQuit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    bool held(int key) const { return _game.currInputs().count(key) == 1; }

    Game& _game = Game::Instance();
    Player* _p1 = nullptr;
    Player* _p2 = nullptr;
};

TEST_F(FrameLoop, KeyDownHoldsTheKeyOnceAndKeyUpReleasesIt) {
    const std::set<int> before = _game.currInputs();

    push(SDL_KEYDOWN, SDLK_d);
    push(SDL_KEYDOWN, SDLK_LEFT);
    _game.handleEvents();
    EXPECT_TRUE(held(SDLK_d));
    EXPECT_TRUE(held(SDLK_LEFT));
    const std::set<int> pressed = _game.currInputs();
    EXPECT_EQ(pressed.size(), before.size() + 2);

    push(SDL_KEYDOWN, SDLK_d, 1);  // auto-repeat of the held key
    push(SDL_KEYDOWN, SDLK_d, 1);
    _game.handleEvents();
    EXPECT_EQ(_game.currInputs(), pressed);

    push(SDL_KEYUP, SDLK_z);  // released, but never pressed while the game was looking
    _game.handleEvents();
    EXPECT_EQ(_game.currInputs(), pressed);

    push(SDL_KEYUP, SDLK_d);
    _game.handleEvents();
    EXPECT_FALSE(held(SDLK_d));
    EXPECT_TRUE(held(SDLK_LEFT));
    push(SDL_KEYUP, SDLK_LEFT);
    _game.handleEvents();
    EXPECT_EQ(_game.currInputs(), before);
}

TEST_F(FrameLoop, KeyPressedAndReleasedWithinOneFrameIsNeverDispatched) {
    push(SDL_KEYDOWN, SDLK_d);
    push(SDL_KEYUP, SDLK_d);
    for (int frame = 0; frame < 8; ++frame) {
        _game.step();
        EXPECT_FALSE(held(SDLK_d));
        EXPECT_NE(_p1->currAnim().name(), "Right Move") << "frame " << frame;
        EXPECT_EQ(_p1->pos().first, 50) << "frame " << frame;
    }

    // The same key held across frames does walk Player 1 to the right.
    push(SDL_KEYDOWN, SDLK_d);
    _game.step();
    EXPECT_EQ(_p1->currAnim().name(), "Right Move");
    for (int frame = 0; frame < 6; ++frame) _game.step();
    EXPECT_GT(_p1->pos().first, 50);
}

TEST_F(FrameLoop, CloseRequestSetsQuitAndTheFrameGoesOn) {
    pushQuit();
    push(SDL_KEYDOWN, SDLK_d);  // queued behind the close request
    _game.step();
    EXPECT_TRUE(_game.quit());
    EXPECT_TRUE(held(SDLK_d));
    EXPECT_EQ(_p1->currAnim().name(), "Right Move") << "the rest of the frame still ran";

    pushQuit();  // a second request changes nothing more
    _game.handleEvents();
    EXPECT_TRUE(_game.quit());
}

// Text events are not pushed here: an application-made one crashes sdl2-compat inside SDL3's
// SDL_PushEvent. Every real key press makes one (SDL starts text input with the video), and
// tests/e2e/play.sh shows that those change nothing: its walk, its unbound key and its warnings.
TEST_F(FrameLoop, OtherEventsChangeNothing) {
    const Uint32 windowID = SDL_GetWindowID(Display::Instance().getWindow());
    std::vector<SDL_Event> events;
    auto add = [&events](Uint32 type) -> SDL_Event& {
        SDL_Event e{};
        e.type = type;
        events.push_back(e);
        return events.back();
    };
    add(SDL_MOUSEMOTION).motion.x = SDLK_d;
    SDL_Event& button = add(SDL_MOUSEBUTTONDOWN);
    button.button.button = SDL_BUTTON_LEFT;
    button.button.windowID = windowID;
    add(SDL_MOUSEBUTTONUP).button.button = SDL_BUTTON_LEFT;
    add(SDL_MOUSEWHEEL).wheel.y = 1;
    SDL_Event& focus = add(SDL_WINDOWEVENT);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = windowID;
    SDL_Event& moved = add(SDL_WINDOWEVENT);
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    moved.window.windowID = windowID;
    add(SDL_KEYMAPCHANGED);
    add(SDL_FINGERDOWN);
    add(SDL_USEREVENT).user.code = SDLK_d;

    // With a key held, so that a misread release would show too.
    push(SDL_KEYDOWN, SDLK_q);
    _game.handleEvents();
    const std::set<int> before = _game.currInputs();
    for (SDL_Event& e : events) {
        ASSERT_EQ(SDL_PushEvent(&e), 1) << "type " << e.type << ": " << SDL_GetError();
        _game.handleEvents();
        EXPECT_EQ(_game.currInputs(), before) << "type 0x" << std::hex << e.type;
        EXPECT_FALSE(_game.quit()) << "type 0x" << std::hex << e.type;
    }
}

TEST_F(FrameLoop, MenuModeDrainsAndDrawsButDispatchesNothing) {
    const std::pair<int, int> start1 = _p1->pos();
    const std::pair<int, int> start2 = _p2->pos();
    _game.menu() = true;
    push(SDL_KEYDOWN, SDLK_d);
    push(SDL_KEYDOWN, SDLK_LEFT);
    for (int frame = 0; frame < 8; ++frame) _game.step();
    EXPECT_TRUE(held(SDLK_d)) << "events are still drained";
    EXPECT_EQ(_p1->pos(), start1) << "nobody moves, not even to fall";
    EXPECT_EQ(_p2->pos(), start2);
    EXPECT_EQ(_p1->currAnim().name(), "Stand");
    EXPECT_EQ(_p2->currAnim().name(), "Stand");

    push(SDL_KEYDOWN, SDLK_ESCAPE);
    _game.step();
    EXPECT_TRUE(held(SDLK_ESCAPE));
    EXPECT_FALSE(_game.quit()) << "Escape is not dispatched in menu mode";

    // Out of menu mode, the same held keys act at once.
    _game.menu() = false;
    _game.step();
    EXPECT_TRUE(_game.quit());
    EXPECT_EQ(_p1->currAnim().name(), "Right Move");
    EXPECT_EQ(_p2->currAnim().name(), "Left Move");

    // Closing the window still quits in menu mode.
    _game.quit() = false;
    push(SDL_KEYUP, SDLK_ESCAPE);
    _game.menu() = true;
    pushQuit();
    _game.step();
    EXPECT_TRUE(_game.quit());
}

bool isSky(const Rgb& c) { return c.b - c.r >= 45 && c.b >= 180; }
// White or the pale blue-grey of a cloud's shaded underside.
bool isCloud(const Rgb& c) { return c.r >= 195 && c.g >= 205 && c.b >= 220 && c.b - c.r <= 40; }

// The game's own drawing: the background first, then the clouds and the logo over it, then the robots
// over everything. Player 2, the orange robot, stands in front of the large middle cloud, so that a robot
// drawn before the clouds would be hidden. The pixels are read before the frame is presented: after
// presenting, SDL leaves the back buffer undefined.
TEST_F(FrameLoop, DrawShowsTheCloudsAndTheRobotsOverTheSky) {
    const SDL_Rect middleCloud{440, 420, 400, 100};
    _p2->stand({680, 400});
    SDL_Renderer* renderer = Display::Instance().getRenderer();
    ASSERT_EQ(SDL_RenderClear(renderer), 0) << SDL_GetError();
    _game.drawScene();
    const int width = 1280, height = 720;
    std::vector<Uint8> rgba(static_cast<size_t>(width) * height * 4);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4), 0)
        << SDL_GetError();
    SDL_RenderPresent(renderer);
    auto at = [&](int x, int y) {
        const Uint8* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };

    // Across the middle of each floating cloud (upper left, upper right, lower left, lower right, the
    // large middle one), clear of Player 2, and in the open sky between them.
    const SDL_Rect clouds[] = {
        {200, 250, 300, 60}, {780, 250, 300, 60}, {50, 520, 200, 60}, {880, 520, 200, 60}, middleCloud,
    };
    for (const SDL_Rect& b : clouds) {
        for (int x : {b.x + b.w / 4, b.x + b.w / 2, b.x + 3 * b.w / 4}) {
            const Rgb c = at(x, b.y + b.h / 2);
            EXPECT_TRUE(isCloud(c)) << "cloud at " << x << ", " << b.y + b.h / 2 << ": " << c.r << " " << c.g
                                    << " " << c.b;
        }
    }
    for (const SDL_Point& p : {SDL_Point{640, 280}, SDL_Point{640, 200}, SDL_Point{1200, 5}}) {
        const Rgb c = at(p.x, p.y);
        EXPECT_TRUE(isSky(c)) << "sky at " << p.x << ", " << p.y << ": " << c.r << " " << c.g << " " << c.b;
    }

    // A good part of each robot's box is robot, not sky: Player 1 at its start over open sky, and the
    // part of Player 2's box above the cloud.
    for (const Player* p : {_p1, _p2}) {
        const SDL_Rect box{p->pos().first, p->pos().second, 50, 100};
        SDL_Rect overSky = box;
        if (p == _p2) overSky.h = middleCloud.y - box.y;
        int robot = 0;
        for (int y = overSky.y; y < overSky.y + overSky.h; ++y)
            for (int x = overSky.x; x < overSky.x + overSky.w; ++x) robot += isSky(at(x, y)) ? 0 : 1;
        EXPECT_GT(robot, overSky.w * overSky.h / 4)
            << "player " << p->id() << " at " << box.x << ", " << box.y;
    }
    // And where Player 2's box lies over the cloud, a good part of it is robot, not cloud.
    SDL_Rect overCloud{};
    const SDL_Rect box2{_p2->pos().first, _p2->pos().second, 50, 100};
    ASSERT_TRUE(SDL_IntersectRect(&box2, &middleCloud, &overCloud));
    int robot = 0;
    for (int y = overCloud.y; y < overCloud.y + overCloud.h; ++y)
        for (int x = overCloud.x; x < overCloud.x + overCloud.w; ++x) robot += isCloud(at(x, y)) ? 0 : 1;
    EXPECT_GT(robot, overCloud.w * overCloud.h / 4) << "in front of the cloud: " << robot << " robot pixels";
}

// Frames run back to back through run(), the game's real pacing: each one ends no earlier than 17 ms
// (on SDL's clock) after it began, so N of them take at least 17 N ms. Load can only make them
// longer; a shorter budget shows at once, since nothing idle comes near the budget.
TEST_F(FrameLoop, RunGivesEveryFrameItsSeventeenMilliseconds) {
    const int frames = 40;
    const int budgetMs = 17;
    const Uint32 started = SDL_GetTicks();
    for (int frame = 0; frame < frames; ++frame) _game.run();
    const Uint32 elapsed = SDL_GetTicks() - started;
    // Two milliseconds' slack over the whole run for the clock's rounding.
    EXPECT_GE(elapsed, static_cast<Uint32>(frames * budgetMs - 2)) << frames << " frames";
    std::cout << frames << " frames through run() took " << elapsed << " ms" << std::endl;
}

// When the frame under test began, and how long its step takes.
Uint32 frameStarted = 0;
const Uint32 kStepMs = 10;

// The deadline is taken before the frame's work: a frame whose step takes 10 ms still ends 17 ms after
// run() began, not 17 ms after the step. A deadline taken after the step would make every such frame
// last at least 27 ms, while load can only lengthen frames: the shortest of a few shows which it is.
TEST_F(FrameLoop, RunCountsTheBudgetFromTheStartOfTheFrame) {
    const Uint32 budgetMs = 17;
    _game.setStepHook([] {
        while (SDL_GetTicks() - frameStarted < kStepMs) SDL_Delay(1);
    });
    Uint32 shortest = std::numeric_limits<Uint32>::max();
    for (int frame = 0; frame < 10; ++frame) {
        frameStarted = SDL_GetTicks();
        _game.run();
        shortest = std::min(shortest, SDL_GetTicks() - frameStarted);
    }
    _game.setStepHook(nullptr);
    // SDL's millisecond clock now and then shows 16 ms for a 17 ms sleep (about once a second, with
    // SDL 2.26), so each bound allows that one millisecond.
    EXPECT_GE(shortest, budgetMs - 1);
    EXPECT_LT(shortest, kStepMs + budgetMs - 1) << "the budget was counted from the end of the step";
    std::cout << "with a " << kStepMs << " ms step, the shortest frame through run() took " << shortest
              << " ms" << std::endl;
}

TEST(FrameDelay, SleepsWhatIsLeftOfTheBudgetAndNeverForALateFrame) {
    const struct {
        Uint32 deadline, now, delay;
    } cases[] = {
        {1017, 1000, 17},              // frame took no time
        {1017, 1005, 12},              //
        {1017, 1016, 1},               //
        {1017, 1017, 0},               // exactly on budget
        {1017, 1018, 0},               // late: no catching up
        {1017, 5000, 0},               // very late
        {17, 0, 17},                   // at the clock's start
        {0x00000001, 0xFFFFFFF0, 17},  // deadline past the wrap of the clock
        {5, 0xFFFFFFF0, 21},           //
        {0xFFFFFFF0, 5, 0},            // late across the wrap
        {0xFFFFFFFF, 0xFFFFFFFF, 0},   //
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::frameDelay(c.deadline, c.now), c.delay) << std::hex << c.deadline << " " << c.now;

    // A deadline set 17 ms after some moment never asks for more than 17 ms, wherever the clock is.
    for (Uint32 start : {0u, 1000u, 0x7FFFFFF8u, 0xFFFFFFEFu, 0xFFFFFFF8u, 0xFFFFFFFFu}) {
        for (Uint32 spent = 0; spent < 40; ++spent) {
            const Uint32 expected = spent < 17 ? 17 - spent : 0;
            EXPECT_EQ(Game::frameDelay(start + 17, start + spent), expected)
                << std::hex << start << " " << spent;
        }
    }
}

}  // namespace

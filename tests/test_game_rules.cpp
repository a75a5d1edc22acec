// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The game's rules on the real sky level, driven as the players drive it: key events pushed into SDL's
// queue and whole frames run. Every expected position below is worked out from the rules by hand:
// falls of 20 px a step pressed one frame late by the virtual fall key, the one-pixel probe under the
// body, walks of 40 px in five frames, jump arcs, and the push out of an obstacle from the position of
// the frame before. This program references the game, so the display and the game are built
// (offscreen) before the tests start; the tests share it and put it back as they found it.

#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameEnv/Game.h"
#include "GameEnv/Obstacle.h"
#include "GameEnv/Player.h"
#include "support/game_harness.h"
#include "support/rects.h"
#include "support/sdl_test.h"

namespace {

using Pos = std::pair<int, int>;

const Pos kStart1 = testsupport::kStarts[0];
const Pos kStart2 = testsupport::kStarts[1];
// Where the opening fall leaves the robots: Player 1 on the lower left cloud, Player 2 on the floor.
const Pos kRest1{50, 420};
const Pos kRest2{1180, 600};

const char* const kWarning = "Game Warning : Invalid Input\n";

std::string repeated(const std::string& line, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += line;
    return all;
}

class GameRules : public testing::Test {
  protected:
    void SetUp() override { restore(); }
    void TearDown() override { restore(); }

    // The game as it begins: nothing held, not quitting, not in menu mode, both robots standing at
    // their starts and facing right.
    void restore() {
        _pressed.clear();
        ASSERT_EQ(testsupport::restart(_game), "");
    }

    void press(const std::vector<SDL_Keycode>& keys) {
        for (SDL_Keycode k : keys) {
            ASSERT_TRUE(testsupport::pushKey(SDL_KEYDOWN, k)) << SDL_GetError();
            _pressed.insert(k);
        }
    }
    void release(const std::vector<SDL_Keycode>& keys) {
        for (SDL_Keycode k : keys) {
            ASSERT_TRUE(testsupport::pushKey(SDL_KEYUP, k)) << SDL_GetError();
            _pressed.erase(k);
        }
    }

    Player* p1() const { return _game.PList()[0]; }
    Player* p2() const { return _game.PList()[1]; }
    bool held(int key) const { return _game.currInputs().count(key) == 1; }
    // One whole frame, which must keep the rules of every frame; its lines go on to std::cout.
    void frame() {
        std::string out;
        {
            const testsupport::FrameOutput capture;
            _game.step();
            out = capture.text();
        }
        std::cout << out;
        EXPECT_EQ(testsupport::brokenRule(_game, _pressed, out), "");
    }

    // Both robots standing where the opening fall leaves them, so that nothing falls.
    void settle() {
        p1()->stand(kRest1);
        p2()->stand(kRest2);
    }

    // Standing at pos, facing the given way: a walk turns the robot, the stand cancels the walk.
    static void place(Player* p, const Pos& pos, bool facingRight) {
        p->stand(pos);
        if (facingRight)
            p->moveRight();
        else
            p->moveLeft();
        p->stand(pos);
        ASSERT_EQ(p->facingRight(), facingRight);
    }

    static void expectState(const Player* p, const Pos& pos, const std::string& anim) {
        EXPECT_EQ(p->pos(), pos) << "Player " << p->id();
        EXPECT_EQ(p->currAnim().name(), anim) << "Player " << p->id();
    }

    Game& _game = Game::Instance();
    std::set<int> _pressed;  // pressed and not released since the restart
};

// Frame by frame from the starts: nothing is under either robot, so each frame's collision step presses
// the fall key and the next frame's dispatch falls 20 px. Player 1 reaches y 430, where its body
// overlaps the lower left cloud (50, 520, 200, 60) by ten rows: that counts as support (the key goes)
// and the push out, dx -50 against dy -10, lifts it onto the cloud at y 420. Player 2, over nothing
// but the floor, reaches y 610 and is lifted to 600 (dx 150 against dy -10).
TEST_F(GameRules, BothRobotsFallFromTheirStartsAndComeToRest) {
    struct Expected {
        int y1;
        bool fall1;
        int y2;
        bool fall2;
    };
    const Expected frames[] = {
        {250, true, 250, true},    // 1: still standing; the fall keys are pressed for the next frame
        {270, true, 270, true},    // 2
        {290, true, 290, true},    // 3
        {310, true, 310, true},    // 4
        {330, true, 330, true},    // 5
        {350, true, 350, true},    // 6
        {370, true, 370, true},    // 7
        {390, true, 390, true},    // 8
        {410, true, 410, true},    // 9
        {430, false, 430, true},   // 10: Player 1 overlaps the cloud, is pinned at 420
        {420, false, 450, true},   // 11
        {420, false, 470, true},   // 12
        {420, false, 490, true},   // 13
        {420, false, 510, true},   // 14
        {420, false, 530, true},   // 15
        {420, false, 550, true},   // 16
        {420, false, 570, true},   // 17
        {420, false, 590, true},   // 18
        {420, false, 610, false},  // 19: Player 2 overlaps the floor, is pinned at 600
        {420, false, 600, false},  // 20
        {420, false, 600, false},  // 21
    };
    int n = 0;
    for (const Expected& e : frames) {
        ++n;
        SCOPED_TRACE("frame " + std::to_string(n));
        frame();
        expectState(p1(), {50, e.y1}, n == 1 ? "Stand" : "Fall");
        expectState(p2(), {1180, e.y2}, n == 1 ? "Stand" : "Fall");
        EXPECT_EQ(held(SDLK_F1), e.fall1);
        EXPECT_EQ(held(SDLK_F2), e.fall2);
        if (n == 10) {
            EXPECT_EQ(p1()->currFrame()->center(), kRest1) << "pinned on the cloud";
        }
        if (n == 19) {
            EXPECT_EQ(p2()->currFrame()->center(), kRest2) << "pinned on the floor";
        }
    }
}

// A walk right from (210, 420) on the lower left cloud, whose right edge is x 249. The frame after the
// third step already stands at x 250 with nothing under it, so the fall key is pressed while the walk
// still runs; the fall waits for the walk to end, then drops 20 px a frame down to y 600, where the body
// rests exactly on the floor's top edge: supported by the probe, not pushed.
TEST_F(GameRules, WalkingOffACloudEdgeFallsToTheFloor) {
    settle();
    p1()->stand({210, 420});
    press({SDLK_d});
    frame();
    release({SDLK_d});
    struct Expected {
        Pos pos;
        const char* anim;
        bool falling;
    };
    const Expected frames[] = {
        {{210, 420}, "Right Move", false},  // 1
        {{210, 420}, "Right Move", false},  // 2
        {{230, 420}, "Right Move", false},  // 3
        {{230, 420}, "Right Move", true},   // 4: the next picture is past the edge
        {{250, 420}, "Right Move", true},   // 5: the walk's last picture; the fall waits
        {{250, 440}, "Fall", true},         // 6
        {{250, 460}, "Fall", true},         // 7
        {{250, 480}, "Fall", true},         // 8
        {{250, 500}, "Fall", true},         // 9
        {{250, 520}, "Fall", true},         // 10
        {{250, 540}, "Fall", true},         // 11
        {{250, 560}, "Fall", true},         // 12
        {{250, 580}, "Fall", true},         // 13
        {{250, 600}, "Fall", false},        // 14: on the floor's top edge
        {{250, 600}, "Fall", false},        // 15
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        if (i > 0) frame();
        expectState(p1(), frames[i].pos, frames[i].anim);
        EXPECT_EQ(held(SDLK_F1), frames[i].falling);
    }
    EXPECT_EQ(p1()->currFrame()->center(), Pos(250, 600)) << "touching edges push nothing";
    expectState(p2(), kRest2, "Stand");
}

// Player 1 at its start, in mid-air, holding an action key that sorts before its fall key: every time
// the action ends the key starts it again, and the fall finds it running. Thirty frames in the air;
// once the key is let go the next frame falls.
TEST_F(GameRules, AHeldActionKeyPostponesTheFall) {
    const struct {
        SDL_Keycode key;
        const char* anim;
    } cases[] = {
        {SDLK_s, "Crouch"},        // two pictures: a new crouch every frame
        {SDLK_g, "Attack Right"},  // seven: a new attack every sixth frame, the last one over at frame 30
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anim);
        restore();
        press({c.key});
        for (int n = 1; n <= 30; ++n) {
            SCOPED_TRACE("frame " + std::to_string(n));
            frame();
            expectState(p1(), kStart1, c.anim);
            EXPECT_TRUE(held(SDLK_F1));
        }
        release({c.key});
        frame();
        expectState(p1(), {50, 270}, "Fall");
    }
}

// Straight calls on the upper right cloud (780, 250, 300, 60), centre (930, 280): the push pins the
// animation (body and picture) at the new place, and the position follows at the next step.
TEST_F(GameRules, PushOutOfAnObstacleTakesTheShorterWay) {
    Obstacle* cloud = _game.world()->obstacles()[6];
    const SDL_Rect upperRight{780, 250, 300, 60};
    ASSERT_EQ(*cloud->box(), upperRight);
    const struct {
        Pos at;
        Pos pinned;
        const char* why;
    } cases[] = {
        {{1060, 250}, {1080, 250}, "dx 20 beats dy 60: out of the right side"},
        {{750, 250}, {730, 250}, "dx -20 beats dy 60: out of the left side"},
        {{740, 160}, {740, 150}, "dx -10 ties dy -10: ties go up"},
        {{739, 160}, {730, 160}, "dx -9 beats dy -10"},
        {{741, 160}, {741, 150}, "dy -10 beats dx -11"},
        {{905, 200}, {905, 150}, "centres level (cx = ox): always vertical"},
        {{905, 300}, {905, 310}, "centres level, below the middle: down out of the underside"},
        {{730, 200}, {730, 200}, "flush against the left side (dx 0): held there, not thrown up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        p1()->stand(c.at);
        _game.resolveCollision(p1(), cloud);
        EXPECT_EQ(p1()->pos(), c.at) << "the position moves at the next step only";
        const AnimationFrame* f = p1()->currFrame();
        EXPECT_EQ(f->center(), c.pinned);
        const SDL_Rect body{c.pinned.first, c.pinned.second, 50, 100};
        ASSERT_EQ(f->pHitBox().size(), 1u);
        EXPECT_EQ(*f->pHitBox()[0], body);
        EXPECT_EQ(*f->sprite().getRect(), body) << "the picture goes with the body";
        p1()->nextAnim();
        EXPECT_EQ(p1()->pos(), c.pinned);
    }
}

// Both robots standing on the large middle cloud attack in the same frame and their attack boxes meet
// in Player 1's turn: one line, both stand 50 px further off each, and nobody is hit.
TEST_F(GameRules, AttacksThatMeetPushBothRobotsApart) {
    const struct {
        Pos at2;
        bool right2;
        Pos after1;
        Pos after2;
        const char* why;
    } cases[] = {
        {{660, 320}, false, {550, 320}, {710, 320}, "facing each other"},
        {{600, 320}, true, {650, 320}, {550, 320}, "same x: the one whose turn it is goes right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        restore();
        place(p1(), {600, 320}, true);
        place(p2(), c.at2, c.right2);
        press({SDLK_g, SDLK_KP_0});
        const std::string out = testsupport::captureStdout([&] { frame(); });
        release({SDLK_g, SDLK_KP_0});
        EXPECT_EQ(out, "Active collision !\n");
        expectState(p1(), c.after1, "Stand");
        expectState(p2(), c.after2, "Stand");
        const std::string next = testsupport::captureStdout([&] { frame(); });
        EXPECT_EQ(next, "");
        expectState(p1(), c.after1, "Stand");
        expectState(p2(), c.after2, "Stand");
        EXPECT_FALSE(held(SDLK_F1) || held(SDLK_F2)) << "both stand on the middle cloud";
    }
}

// An attack reaching the other robot's body: the hit line, and the victim standing at its own start,
// still facing the way it faced. The attacker's attack goes on.
TEST_F(GameRules, AHitSendsTheVictimBackToItsStart) {
    const struct {
        SDL_Keycode key;
        bool p1Attacks;
        const char* line;
        Pos victimStart;
        const char* attack;
    } cases[] = {
        {SDLK_g, true, "Player 1 hit Player 2 !\n", kStart2, "Attack Right"},
        {SDLK_KP_0, false, "Player 2 hit Player 1 !\n", kStart1, "Attack Left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        restore();
        // Player 1 faces right to attack, left when it is the victim; Player 2 always faces left.
        place(p1(), {600, 320}, c.p1Attacks);
        place(p2(), {640, 320}, false);
        Player* attacker = c.p1Attacks ? p1() : p2();
        Player* victim = c.p1Attacks ? p2() : p1();
        const Pos attackerAt = attacker->pos();
        press({c.key});
        const std::string out = testsupport::captureStdout([&] { frame(); });
        release({c.key});
        EXPECT_EQ(out, c.line);
        expectState(victim, c.victimStart, "Stand");
        EXPECT_EQ(victim->currFrame()->center(), c.victimStart);
        EXPECT_FALSE(victim->facingRight()) << "a reset keeps the facing";
        expectState(attacker, attackerAt, c.attack);
        EXPECT_EQ(testsupport::captureStdout([&] { frame(); }), "") << "the victim is out of reach";
    }
}

TEST_F(GameRules, EscapeQuitsAndActsOnNoPlayer) {
    settle();
    press({SDLK_ESCAPE});
    const std::string out = testsupport::captureStdout([&] { frame(); });
    EXPECT_TRUE(_game.quit());
    EXPECT_EQ(out, "");
    expectState(p1(), kRest1, "Stand");
    expectState(p2(), kRest2, "Stand");
}

TEST_F(GameRules, UnboundKeysWarnOncePerKeyPerFrame) {
    const struct {
        std::vector<SDL_Keycode> keys;
        int lines;
    } cases[] = {
        {{SDLK_w}, 10},
        {{SDLK_w, SDLK_UP}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys.size()) + " unbound keys");
        restore();
        settle();
        press(c.keys);
        const std::string out = testsupport::captureStdout([&] {
            for (int n = 0; n < 10; ++n) frame();
        });
        release(c.keys);
        EXPECT_EQ(out, repeated(kWarning, c.lines));
        expectState(p1(), kRest1, "Stand");
        expectState(p2(), kRest2, "Stand");
    }
}

TEST_F(GameRules, NothingHeldDispatchesAndPrintsNothing) {
    settle();
    const std::string out = testsupport::captureStdout([&] {
        _game.executeInput(std::set<int>{});
        frame();
    });
    EXPECT_EQ(out, "");
    expectState(p1(), kRest1, "Stand");
    expectState(p2(), kRest2, "Stand");
}

// Menu mode: a dispatched player key does nothing, Escape still quits; and the frame itself dispatches
// nothing, so held keys (Escape included) and the missing ground have no effect.
TEST_F(GameRules, MenuModeRunsNoPlayerCommandButEscapeStillQuits) {
    settle();
    _game.menu() = true;
    for (int key : {SDLK_d, SDLK_g, SDLK_LEFT, SDLK_KP_ENTER}) _game.executeInput(key);
    expectState(p1(), kRest1, "Stand");
    expectState(p2(), kRest2, "Stand");
    EXPECT_FALSE(_game.quit());
    _game.executeInput(SDLK_ESCAPE);
    EXPECT_TRUE(_game.quit());

    _game.quit() = false;
    _game.reset();
    press({SDLK_ESCAPE, SDLK_d});
    for (int n = 0; n < 3; ++n) frame();
    EXPECT_FALSE(_game.quit());
    expectState(p1(), kStart1, "Stand");
    expectState(p2(), kStart2, "Stand");
    EXPECT_FALSE(held(SDLK_F1) || held(SDLK_F2)) << "no collision step ran";
}

// Keys of both players held together, frame by frame. Player 1's keys sort before Player 2's, and within
// a player the lower code acts first: space before "g", Right arrow before Down arrow.
struct Both {
    Pos p1;
    const char* anim1;
    Pos p2;
    const char* anim2;
};
struct TogetherCase {
    const char* name;
    std::vector<SDL_Keycode> keys;
    Pos start2;
    std::vector<Both> frames;
};

const TogetherCase kTogether[] = {
    {"Player1RightAndPlayer2LeftBothWalk",
     {SDLK_d, SDLK_LEFT},
     kRest2,
     {{{50, 420}, "Right Move", {1180, 600}, "Left Move"},
      {{50, 420}, "Right Move", {1180, 600}, "Left Move"},
      {{70, 420}, "Right Move", {1160, 600}, "Left Move"},
      {{70, 420}, "Right Move", {1160, 600}, "Left Move"},
      {{90, 420}, "Right Move", {1140, 600}, "Left Move"}}},
    // The jump starts first and runs; the attack is refused throughout and the jump starts over.
    {"Player1JumpAndAttackJumps",
     {SDLK_SPACE, SDLK_g},
     kRest2,
     {{{50, 420}, "Jump", kRest2, "Stand"},
      {{50, 420}, "Jump", kRest2, "Stand"},
      {{50, 420}, "Jump", kRest2, "Stand"},
      {{50, 345}, "Jump", kRest2, "Stand"},
      {{50, 345}, "Jump", kRest2, "Stand"},
      {{50, 345}, "Jump", kRest2, "Stand"},
      {{50, 270}, "Jump", kRest2, "Stand"},
      {{50, 270}, "Jump", kRest2, "Stand"},
      {{50, 270}, "Jump", kRest2, "Stand"},
      {{50, 345}, "Jump", kRest2, "Stand"},
      {{50, 345}, "Jump", kRest2, "Stand"},
      {{50, 345}, "Jump", kRest2, "Stand"},
      {{50, 420}, "Jump", kRest2, "Stand"},
      {{50, 420}, "Jump", kRest2, "Stand"}}},
    // The walk starts first; the crouch is refused while it runs, and the walk starts over.
    {"Player2RightAndDownWalksRight",
     {SDLK_RIGHT, SDLK_DOWN},
     {1000, 600},
     {{kRest1, "Stand", {1000, 600}, "Right Move"},
      {kRest1, "Stand", {1000, 600}, "Right Move"},
      {kRest1, "Stand", {1020, 600}, "Right Move"},
      {kRest1, "Stand", {1020, 600}, "Right Move"},
      {kRest1, "Stand", {1040, 600}, "Right Move"},
      {kRest1, "Stand", {1040, 600}, "Right Move"},
      {kRest1, "Stand", {1040, 600}, "Right Move"},
      {kRest1, "Stand", {1060, 600}, "Right Move"},
      {kRest1, "Stand", {1060, 600}, "Right Move"},
      {kRest1, "Stand", {1080, 600}, "Right Move"}}},
    // The same pair of keys, a walk and the attack, wins differently for the two players: "g" sorts before
    // "q", so Player 1 attacks and never walks; Keypad 0 sorts after the arrows, so Player 2 walks.
    {"Player1LeftAndAttackAttacksPlayer2LeftAndAttackWalks",
     {SDLK_q, SDLK_g, SDLK_LEFT, SDLK_KP_0},
     kRest2,
     {{kRest1, "Attack Right", {1180, 600}, "Left Move"},
      {kRest1, "Attack Right", {1180, 600}, "Left Move"},
      {kRest1, "Attack Right", {1160, 600}, "Left Move"},
      {kRest1, "Attack Right", {1160, 600}, "Left Move"},
      {kRest1, "Attack Right", {1140, 600}, "Left Move"},
      {kRest1, "Attack Right", {1140, 600}, "Left Move"},
      {kRest1, "Attack Right", {1140, 600}, "Left Move"},
      {kRest1, "Attack Right", {1120, 600}, "Left Move"}}},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TogetherCase& c, std::ostream* os) { *os << c.name; }

class KeysTogether : public GameRules, public testing::WithParamInterface<TogetherCase> {};

TEST_P(KeysTogether, ActFrameByFrame) {
    const TogetherCase& c = GetParam();
    settle();
    p2()->stand(c.start2);
    press(c.keys);
    const std::string out = testsupport::captureStdout([&] {
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            frame();
            expectState(p1(), c.frames[i].p1, c.frames[i].anim1);
            expectState(p2(), c.frames[i].p2, c.frames[i].anim2);
        }
    });
    release(c.keys);
    EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(GameRules, KeysTogether, testing::ValuesIn(kTogether),
                         [](const testing::TestParamInfo<TogetherCase>& info) { return info.param.name; });

// A move key turns Player 1's jump sideways only in the jump's first frame: Space sorts before "d" and
// "q", so pressed together the jump starts and turns at once into a sideways jump, which rises 37 px and
// goes 40 px that way at the second frame; pressed a frame after Space, the move key finds the jump on
// its second frame and the robot keeps jumping straight up (the jump's first three frames stand still).
// Player 1 stands on the large middle cloud, clear of everything for these three frames.
TEST_F(GameRules, AMoveTurnsAJumpSidewaysOnlyInItsFirstFrame) {
    const Pos at{600, 320};
    const struct {
        const char* name;
        SDL_Keycode move;
        bool together;
        const char* anim;
        Pos frames[3];
        bool facingRight;
    } cases[] = {
        {"Space and d together", SDLK_d, true, "Right Jump", {at, {640, 283}, {640, 283}}, true},
        {"Space and q together", SDLK_q, true, "Left Jump", {at, {560, 283}, {560, 283}}, false},
        {"d a frame after Space", SDLK_d, false, "Jump", {at, at, at}, true},
        {"q a frame after Space", SDLK_q, false, "Jump", {at, at, at}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        settle();
        place(p1(), at, true);
        press({SDLK_SPACE});
        if (c.together) press({c.move});
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE("frame " + std::to_string(n + 1));
            if (n == 1 && !c.together) press({c.move});
            frame();
            expectState(p1(), c.frames[n], c.anim);
            EXPECT_EQ(p1()->facingRight(), c.facingRight);
        }
        release({SDLK_SPACE, c.move});
    }
}

TEST_F(GameRules, ResetSendsPlayersBackToTheirStarts) {
    const int kAll = -1;
    const struct {
        int id;
        bool reset1;
        bool reset2;
    } cases[] = {
        {1, true, false}, {2, false, true}, {0, false, false}, {3, false, false}, {kAll, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("reset " + std::to_string(c.id));
        // Both jumping, facing left, somewhere else, with Player 1's fall key held.
        place(p1(), {300, 100}, false);
        place(p2(), {900, 100}, false);
        p1()->jump();
        p2()->jump();
        press({SDLK_F1});
        _game.handleEvents();
        if (c.id == kAll)
            _game.reset();
        else
            _game.reset(static_cast<unsigned int>(c.id));
        expectState(p1(), c.reset1 ? kStart1 : Pos(300, 100), c.reset1 ? "Stand" : "Jump");
        expectState(p2(), c.reset2 ? kStart2 : Pos(900, 100), c.reset2 ? "Stand" : "Jump");
        EXPECT_FALSE(p1()->facingRight());
        EXPECT_FALSE(p2()->facingRight());
        EXPECT_TRUE(held(SDLK_F1)) << "a reset leaves the held keys alone";
    }
}

TEST_F(GameRules, PlayerListHoldsPlayer1ThenPlayer2) {
    const std::vector<Player*> players = _game.PList();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->id(), 1);
    EXPECT_EQ(players[1]->id(), 2);
    EXPECT_EQ(players[0]->pos(), kStart1);
    EXPECT_EQ(players[1]->pos(), kStart2);
}

// Player 1, resting on the lower left cloud, jumps left: the arc's second key position (-30, 345)
// overlaps the left wall while the position is still (10, 383), flush with the wall's right side. It
// used to be thrown down the whole wall, to y 720, and fell out of the level for good; it is held at
// the wall instead, hangs there while the keys are held (each new jump is pinned at once), and once they
// are let go falls onto the cloud's corner.
TEST_F(GameRules, JumpingLeftIntoTheLeftWallStaysInTheLevel) {
    settle();
    press({SDLK_SPACE, SDLK_q});
    for (int n = 1; n <= 48; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        if (n == 41) release({SDLK_SPACE, SDLK_q});
        frame();
        // From frame 2 on the whole jump is pinned against the wall.
        expectState(p1(), n == 1 ? kRest1 : Pos(10, 383), "Left Jump");
        EXPECT_FALSE(p1()->facingRight());
    }
    // The last jump, started at frame 37, ends at frame 48; the fall comes next.
    frame();
    expectState(p1(), {10, 403}, "Fall");
    frame();
    expectState(p1(), {10, 423}, "Fall");  // overlaps the cloud: dx -10 against dy -3, up to 420
    EXPECT_FALSE(held(SDLK_F1));
    for (int n = 0; n < 5; ++n) frame();
    expectState(p1(), {10, 420}, "Fall");
    EXPECT_FALSE(held(SDLK_F1)) << "supported by the cloud's ten left columns";
}

// Player 2 high on the right, above the right wall's top (y -90), where a robot that climbed the wall
// used to stand out of sight, walks right towards the outside of the level. Its box lies wholly above
// the window, so its first collision step sends it back to its start, without a word, before it can
// go anywhere. Let go, it falls from there as at the start of a game. (No robot reaches the right of
// the window any other way: the wall reaches down to 70 px above the floor.)
TEST_F(GameRules, ARobotTakenOverTheTopRightStartsOver) {
    settle();
    p2()->stand({1230, -200});
    press({SDLK_RIGHT});
    const std::string out = testsupport::captureStdout([&] { frame(); });
    release({SDLK_RIGHT});
    EXPECT_EQ(out, "") << "starting over prints nothing";
    expectState(p2(), kStart2, "Stand");
    EXPECT_EQ(p2()->currFrame()->center(), kStart2);
    for (int n = 0; n < 19; ++n) frame();
    expectState(p2(), kRest2, "Fall");
    EXPECT_FALSE(held(SDLK_F2));
    expectState(p1(), kRest1, "Stand");
}

// Player 2 on the floor in the 90 px gap between the ceiling's right end (x 1190) and the right wall
// (x 1280) climbs the wall as a player can: walk left, then jump right into the wall, again and again,
// each key pressed as the robot's last move ends so that a held key always keeps it from falling. The
// first walk goes from 1190 to 1150 and its jump, pinned at the wall when its third position (1270,
// 525) overlaps it, keeps the height of the second, (1230, 525); from then on each walk goes back to
// 1190 and each jump is pinned at its first rise, 37 px higher. After the jump pinned at (1230, -67),
// the next one takes the robot to (1230, -104), wholly above the window: it starts over at once, as
// on the other sides, instead of standing out of sight on top of the ceiling.
TEST_F(GameRules, ARobotClimbingOutOverTheTopStartsOver) {
    settle();
    p2()->stand({1190, 600});
    std::vector<Pos> pinned;  // where each jump ended
    bool jumpNext = false;
    bool startedOver = false;
    const std::string out = testsupport::captureStdout([&] {
        for (int n = 1; n <= 400 && !startedOver; ++n) {
            SCOPED_TRACE("frame " + std::to_string(n));
            if (!p2()->currAnim().inProgress()) {
                if (jumpNext) {
                    release({SDLK_LEFT});
                    press({SDLK_RIGHT, SDLK_KP_ENTER});
                } else {
                    if (n > 1) pinned.push_back(p2()->pos());
                    release({SDLK_RIGHT, SDLK_KP_ENTER});
                    press({SDLK_LEFT});
                }
                jumpNext = !jumpNext;
            }
            frame();
            startedOver = p2()->pos() == kStart2 && p2()->currAnim().name() == "Stand";
            ASSERT_GT(p2()->pos().second + 100, 0)
                << "out of sight above the window at x " << p2()->pos().first;
        }
    });
    release({SDLK_LEFT, SDLK_RIGHT, SDLK_KP_ENTER});
    EXPECT_EQ(out, "") << "starting over prints nothing";
    EXPECT_TRUE(startedOver);
    std::vector<Pos> climbed;
    for (int y = 525; y >= -67; y -= 37) climbed.push_back({1230, y});
    EXPECT_EQ(pinned, climbed);
    expectState(p1(), kRest1, "Stand");
}

// The boundaries of "outside the level": wholly left (x + 50 <= 0), wholly right (x >= 1280), wholly
// above (y + 100 <= 0) or wholly below (y >= 720) of the window, checked on the position at the end of
// the collision step. The cases above the window stand in the gap beside the right wall, clear of the
// ceiling.
TEST_F(GameRules, OnlyARobotWhollyOutOfTheWindowStartsOver) {
    const struct {
        Pos at;
        bool out;
    } cases[] = {
        {{-50, 300}, true},   {{-49, 300}, false},  {{1280, 650}, true},
        {{1279, 650}, false}, {{600, 720}, true},   {{600, 719}, false},
        {{1200, -100}, true}, {{1200, -99}, false}, {{600, -500}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.first) + ", " + std::to_string(c.at.second));
        p1()->stand(c.at);
        const std::string out = testsupport::captureStdout([&] { _game.checkCollisions(p1()); });
        EXPECT_EQ(out, "");
        EXPECT_EQ(p1()->pos(), c.out ? kStart1 : c.at);
        if (c.out) expectState(p1(), kStart1, "Stand");
    }
}

// The out-of-level rule looks at where the collision step leaves a robot, not where it began it: a
// clash can carry a robot out of the window. Player 1 on the floor at (1230, 600), facing left, and
// Player 2 facing it at (1180, 600) attack together; in Player 1's collision step the attacks meet and
// push Player 1 50 px right, to x 1280, wholly right of the window, so the same step sends it back to its
// start.
TEST_F(GameRules, AClashThatPushesARobotOutOfTheWindowStartsItOver) {
    place(p1(), {1230, 600}, false);
    place(p2(), {1180, 600}, true);
    press({SDLK_g, SDLK_KP_0});
    const std::string out = testsupport::captureStdout([&] {
        _game.handleEvents();
        _game.executeInput(_game.currInputs());
        p1()->nextAnim();
        _game.checkCollisions(p1());
    });
    release({SDLK_g, SDLK_KP_0});
    EXPECT_EQ(out, "Active collision !\n");
    expectState(p1(), kStart1, "Stand");
    expectState(p2(), {1130, 600}, "Stand");
}

}  // namespace

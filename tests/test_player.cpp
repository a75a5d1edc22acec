// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The robot fighter: its number, the rules by which actions replace its animation, how its position
// follows the animation, and hits between two players. Real robot pictures on a real renderer.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "GameEnv/Player.h"
#include "support/sdl_test.h"

namespace {

using Pos = std::pair<int, int>;
using Box = std::array<int, 4>;

// Players made so far by this program, so that the numbering can be checked in any test order.
int playersMade = 0;

// Each test has its own renderer, made before its players and released after them.
class WithRenderer : public testing::Test {
  protected:
    Player makePlayer(const Pos& start) {
        ++playersMade;
        return Player(start, _sdl.get());
    }

    testsupport::SdlRenderer _sdl;
};
using PlayerNumbering = WithRenderer;
using PlayerStart = WithRenderer;
using PlayerActions = WithRenderer;
using PlayerSteps = WithRenderer;
using PlayerVersusPlayer = WithRenderer;

Box box(const SDL_Rect* r) { return {r->x, r->y, r->w, r->h}; }

const Pos kStart(500, 250);
const Pos kElsewhere(300, 400);

// A script of what happens to a player: r l j c f a are moveRight, moveLeft, jump, crouch, fall and
// attack, s is stand(), p is stand(kElsewhere), and each dot is one animation step.
void play(Player& p, const std::string& script) {
    for (char c : script) {
        switch (c) {
            case 'r':
                p.moveRight();
                break;
            case 'l':
                p.moveLeft();
                break;
            case 'j':
                p.jump();
                break;
            case 'c':
                p.crouch();
                break;
            case 'f':
                p.fall();
                break;
            case 'a':
                p.attack();
                break;
            case 's':
                p.stand();
                break;
            case 'p':
                p.stand(kElsewhere);
                break;
            case '.':
                p.nextAnim();
                break;
            default:
                ADD_FAILURE() << "unknown script step " << c;
        }
    }
}

TEST_F(PlayerNumbering, NumbersFollowConstructionOrderAndAreNeverReused) {
    const int before = playersMade;
    Player first = makePlayer({50, 250});
    Player second = makePlayer({1180, 250});
    {
        Player third = makePlayer({600, 250});
        EXPECT_EQ(third.id(), before + 3);
    }
    Player fourth = makePlayer({600, 250});
    EXPECT_EQ(first.id(), before + 1);  // 1 when no player was made before
    EXPECT_EQ(second.id(), before + 2);
    EXPECT_EQ(fourth.id(), before + 4);  // the third one's number is gone with it
}

TEST_F(PlayerStart, StandsAtItsStartFacingRight) {
    Player p = makePlayer({50, 250});
    EXPECT_EQ(p.pos(), Pos(50, 250));
    EXPECT_EQ(p.currAnim().name(), "Stand");
    EXPECT_EQ(p.currFrame()->center(), Pos(50, 250));
    EXPECT_EQ(box(p.sprite().getRect()), (Box{50, 250, 50, 100}));
    EXPECT_NE(p.sprite().getTexture(), nullptr);
    EXPECT_TRUE(p.facingRight());
    EXPECT_FALSE(p.isComputer());
    p.attack();
    EXPECT_EQ(p.currAnim().name(), "Attack Right");
}

// What one action does to the animation that a player shows. Every case starts from a fresh player at
// kStart; progress 1 means the action started a new animation, built at the player's position.
struct ActionCase {
    const char* before;
    char action;
    const char* anim;
    unsigned int progress;
    Pos frameAt;  // the anchor of the current frame after the action
    bool facingRight;
};

// clang-format off
const ActionCase kActionCases[] = {
    // One-frame animations are never in progress: any action takes effect at once.
    {"",                     'c', "Crouch",       1, {500, 250}, true},
    {"",                     'a', "Attack Right", 1, {500, 250}, true},
    {"",                     'l', "Left Move",    1, {500, 250}, false},
    {"",                     'j', "Jump",         1, {500, 250}, true},
    {"f",                    'a', "Attack Right", 1, {500, 250}, true},
    {"f.",                   'r', "Right Move",   1, {500, 270}, true},
    {"f.",                   'f', "Fall",         1, {500, 290}, true},
    {"l.....f.",             'j', "Jump",         1, {460, 270}, false},
    // Crouch, fall and attack are refused during any unfinished animation.
    {"r..",                  'c', "Right Move",   3, {520, 250}, true},
    {"r..",                  'f', "Right Move",   3, {520, 250}, true},
    {"r..",                  'a', "Right Move",   3, {520, 250}, true},
    {"l.",                   'a', "Left Move",    2, {500, 250}, false},
    {"j.....",               'c', "Jump",         6, {500, 175}, true},
    {"j.....",               'f', "Jump",         6, {500, 175}, true},
    {"j.....",               'a', "Jump",         6, {500, 175}, true},
    {"c",                    'f', "Crouch",       1, {500, 250}, true},
    {"c",                    'a', "Crouch",       1, {500, 250}, true},
    {"a...",                 'c', "Attack Right", 4, {500, 250}, true},
    {"a...",                 'a', "Attack Right", 4, {500, 250}, true},
    // Jump is refused during an unfinished crouch, attack or jump, and so are moves but on a fresh jump.
    {"c",                    'j', "Crouch",       1, {500, 250}, true},
    {"a...",                 'j', "Attack Right", 4, {500, 250}, true},
    {"l.....a",              'j', "Attack Left",  1, {460, 250}, false},
    {"j.....",               'j', "Jump",         6, {500, 175}, true},
    {"r....",                'l', "Right Move",   5, {540, 250}, true},
    {"rj....",               'l', "Right Jump",   5, {580, 175}, true},
    {"j.",                   'r', "Jump",         2, {500, 250}, true},
    {"j.",                   'l', "Jump",         2, {500, 250}, true},
    // Jumping out of an unfinished walk jumps sideways, up to its last-but-one frame.
    {"r",                    'j', "Right Jump",   1, {500, 250}, true},
    {"r....",                'j', "Right Jump",   1, {520, 250}, true},
    {"r.....",               'j', "Jump",         1, {540, 250}, true},
    {"l....",                'j', "Left Jump",    1, {480, 250}, false},
    {"l.....",               'j', "Jump",         1, {460, 250}, false},
    // Moving on the first frame of a straight jump turns it sideways, and sets the facing.
    {"j",                    'r', "Right Jump",   1, {500, 250}, true},
    {"j",                    'l', "Left Jump",    1, {500, 250}, false},
    {"l.....j",              'r', "Right Jump",   1, {460, 250}, true},
    // The facing follows the last move that was taken; jumps and attacks keep it.
    {"l.....",               'a', "Attack Left",  1, {460, 250}, false},
    {"l.....",               'r', "Right Move",   1, {460, 250}, true},
    {"r.....",               'l', "Left Move",    1, {540, 250}, false},
    {"l.....j.............", 'a', "Attack Left",  1, {460, 250}, false},
    // Standing always replaces at once.
    {"r..",                  'p', "Stand",        1, {300, 400}, true},
    {"j.....",               'p', "Stand",        1, {300, 400}, true},
    {"c",                    'p', "Stand",        1, {300, 400}, true},
    {"rj....",               'p', "Stand",        1, {300, 400}, true},
    {"l.....a..",            'p', "Stand",        1, {300, 400}, false},
    {"f.",                   'p', "Stand",        1, {300, 400}, true},
    {"a...",                 's', "Stand",        1, {500, 250}, true},
    {"r...",                 's', "Stand",        1, {520, 250}, true},
};
// clang-format on

TEST_F(PlayerActions, EachActionReplacesTheAnimationOnlyAsTheRulesAllow) {
    for (const ActionCase& c : kActionCases) {
        SCOPED_TRACE(std::string("after \"") + c.before + "\", action " + c.action);
        Player p = makePlayer(kStart);
        play(p, c.before);
        const Pos posBefore = p.pos();
        play(p, std::string(1, c.action));
        EXPECT_EQ(p.currAnim().name(), c.anim);
        EXPECT_EQ(p.currAnim().progress(), c.progress);
        EXPECT_EQ(p.currFrame()->center(), c.frameAt);
        EXPECT_EQ(p.facingRight(), c.facingRight);
        // Only stand(pos) moves the player itself; every other action leaves that to the next step.
        EXPECT_EQ(p.pos(), c.action == 'p' ? kElsewhere : posBefore);
    }
}

// stand(pos) with a position that lives in the player itself: its own position, or the centre of the
// frame it shows, which goes with the animation that stand releases. The position is taken first.
TEST_F(PlayerActions, StandTakesItsPositionBeforeReleasingAnything) {
    const struct {
        const char* before;
        bool ownFrame;  // the current frame's centre, else the player's own position
        Pos at;
    } cases[] = {
        {"", true, kStart},          {"r...", true, {520, 250}}, {"j....", true, {500, 175}},
        {"r...", false, {520, 250}}, {"", false, kStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("after \"") + c.before +
                     (c.ownFrame ? "\", the frame's centre" : "\", pos()"));
        Player p = makePlayer(kStart);
        play(p, c.before);
        p.stand(c.ownFrame ? p.currFrame()->center() : p.pos());
        EXPECT_EQ(p.pos(), c.at);
        EXPECT_EQ(p.currAnim().name(), "Stand");
        EXPECT_EQ(p.currFrame()->center(), c.at);
    }
}

TEST_F(PlayerSteps, PositionIsThePreviousFramesAnchorUntilTheLastFrame) {
    Player p = makePlayer({50, 250});
    p.moveRight();
    // After each step: the player's position, and the x of the frame now shown (one frame ahead).
    const struct {
        Pos pos;
        int frameX;
    } expected[] = {{{50, 250}, 50}, {{50, 250}, 70}, {{70, 250}, 70}, {{70, 250}, 90},
                    {{90, 250}, 90}, {{90, 250}, 90}, {{90, 250}, 90}, {{90, 250}, 90}};
    for (size_t step = 0; step < std::size(expected); ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        p.nextAnim();
        EXPECT_EQ(p.pos(), expected[step].pos);
        EXPECT_EQ(box(p.currFrame()->pHitBox()[0]), (Box{expected[step].frameX, 250, 50, 100}));
        EXPECT_EQ(box(p.sprite().getRect()), (Box{expected[step].frameX, 250, 50, 100}));
    }
    EXPECT_FALSE(p.currAnim().inProgress());

    // A fall step drops the player 20 px once, however many steps follow.
    p.fall();
    for (int step = 0; step < 3; ++step) {
        p.nextAnim();
        EXPECT_EQ(p.pos(), Pos(90, 270));
    }
}

TEST_F(PlayerSteps, HoldPosPinsTheRestOfTheAnimationPictureAndHitboxesAlike) {
    Player walker = makePlayer({50, 250});
    play(walker, "r..");
    walker.holdPos({200, 300});
    EXPECT_EQ(walker.pos(), Pos(50, 250));  // the position follows at the next step
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        EXPECT_EQ(box(walker.currFrame()->pHitBox()[0]), (Box{200, 300, 50, 100}));
        EXPECT_EQ(box(walker.sprite().getRect()), (Box{200, 300, 50, 100}));
        walker.nextAnim();
        EXPECT_EQ(walker.pos(), Pos(200, 300));
    }

    // The reach of a pinned attack goes along, in both of its phases.
    Player attacker = makePlayer({50, 250});
    play(attacker, "a.");
    attacker.holdPos({200, 300});
    ASSERT_EQ(attacker.aHitBox().size(), 1u);
    EXPECT_EQ(box(attacker.aHitBox()[0]), (Box{200, 300, 50, 33}));
    play(attacker, "..");
    ASSERT_EQ(attacker.aHitBox().size(), 1u);
    EXPECT_EQ(box(attacker.aHitBox()[0]), (Box{200, 300, 75, 33}));
}

// An attacker at `at`, facing the given way, showing its attack after `steps` animation steps.
void attackFrom(Player& p, const Pos& at, bool right, int steps) {
    if (p.facingRight() != right) play(p, right ? "r....." : "l.....");
    p.stand(at);
    p.attack();
    play(p, std::string(steps, '.'));
}

TEST_F(PlayerVersusPlayer, StandingPlayersNeitherHitNorCollideByAttack) {
    Player a = makePlayer({100, 250});
    Player b = makePlayer({100, 250});  // the very same place
    EXPECT_FALSE(a.hit(&b));
    EXPECT_FALSE(b.hit(&a));
    EXPECT_FALSE(a.collideA(&b));
    EXPECT_FALSE(b.collideA(&a));

    // An attack against a standing body hits, but the two attacks do not meet.
    a.attack();
    EXPECT_TRUE(a.hit(&b));
    EXPECT_FALSE(b.hit(&a));
    EXPECT_FALSE(a.collideA(&b));
    EXPECT_FALSE(b.collideA(&a));
}

// The attacker stands at (100, 250), its body (100, 250, 50, 100). Its reach:
//   right, first phase  (100, 250, 50, 33): x 100..149, y 250..282
//   right, second phase (100, 250, 75, 33): x 100..174
//   left, first phase   (50, 250, 50, 33):  x 50..99
//   left, second phase  (75, 250, 75, 33):  x 75..174
// A standing victim at (vx, vy) has the body x vx..vx+49, y vy..vy+99. Rectangles that only share an
// edge do not meet.
struct HitCase {
    bool right;
    int steps;  // 0: first phase, 3: second phase, 6: the attack's resting frame
    Pos victim;
    bool hits;
};

// clang-format off
const HitCase kHitCases[] = {
    {true,  0, {149, 250}, true},  {true,  0, {150, 250}, false},  // in front
    {true,  0, {51, 250},  true},  {true,  0, {50, 250},  false},  // behind: the attacker's own top rows
    {true,  0, {120, 282}, true},  {true,  0, {120, 283}, false},  // below
    {true,  0, {120, 151}, true},  {true,  0, {120, 150}, false},  // above
    {true,  3, {174, 250}, true},  {true,  3, {175, 250}, false},
    {false, 0, {1, 250},   true},  {false, 0, {0, 250},   false},
    {false, 0, {100, 250}, false},                                 // lies wholly in front of the body
    {false, 3, {26, 250},  true},  {false, 3, {25, 250},  false},
    {true,  6, {120, 250}, false}, {false, 6, {80, 250},  false},  // at rest an attack reaches nothing
};
// clang-format on

TEST_F(PlayerVersusPlayer, AnAttackHitsABodyJustInsideItsReachAndMissesOneJustOutside) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(std::string(c.right ? "right" : "left") + " after " + std::to_string(c.steps) +
                     " steps, victim at " + std::to_string(c.victim.first) + "," +
                     std::to_string(c.victim.second));
        Player attacker = makePlayer({140, 250});
        Player victim = makePlayer({900, 250});
        attackFrom(attacker, {100, 250}, c.right, c.steps);
        victim.stand(c.victim);
        EXPECT_EQ(attacker.hit(&victim), c.hits);
        EXPECT_FALSE(victim.hit(&attacker));
    }
}

// A attacks right from (100, 250); B attacks left from (bx, by), both in the same phase.
//   first phases:  A x 100..149, B x bx-50..bx-1
//   second phases: A x 100..174, B x bx-25..bx+49
// and both reach 33 rows down from their y.
struct ClashCase {
    int steps;
    Pos b;
    bool meet;
};

// clang-format off
const ClashCase kClashCases[] = {
    {0, {199, 250}, true}, {0, {200, 250}, false},
    {3, {199, 250}, true}, {3, {200, 250}, false},
    {3, {150, 282}, true}, {3, {150, 283}, false},
    {3, {150, 218}, true}, {3, {150, 217}, false},
};
// clang-format on

TEST_F(PlayerVersusPlayer, AttacksCollideExactlyWhenBothReachesOverlap) {
    for (const ClashCase& c : kClashCases) {
        SCOPED_TRACE("after " + std::to_string(c.steps) + " steps, B at " + std::to_string(c.b.first) + "," +
                     std::to_string(c.b.second));
        Player a = makePlayer({100, 250});
        Player b = makePlayer({900, 250});
        attackFrom(a, {100, 250}, true, c.steps);
        attackFrom(b, c.b, false, c.steps);
        EXPECT_EQ(a.collideA(&b), c.meet);
        EXPECT_EQ(b.collideA(&a), c.meet);
    }
}

}  // namespace

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TESTS_SUPPORT_GAME_HARNESS_H
#define TERVASK_TESTS_SUPPORT_GAME_HARNESS_H

// What every driver of the shared game uses (the scenario tests, the frame-loop tests, random play and
// the fuzzer): the one way back to the game's start, and the one checker of the rules that every played
// frame keeps, whatever keys were pressed. Free of Google Test, for the fuzzer: both say what is wrong
// in words, and the caller turns that into its own kind of failure.
//
// The rules are written here on their own, not by the game's formulas, so that a fault in those cannot
// hide from them: where a robot stands against the real window, measured from the window's own edges,
// and whether it stands on something.

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "GameEnv/Game.h"
#include "GameEnv/Player.h"
#include "GameEnv/World.h"
#include "Geometry.h"
#include "gui/display.h"
#include "support/frame_output.h"
#include "support/keys.h"

namespace testsupport {

// Where the robots start, in the air above the level's left and right ends.
const std::pair<int, int> kStarts[] = {{50, 250}, {1180, 250}};
// The keys the drivers press that the game binds to nothing: each held one warns once a frame.
const SDL_Keycode kUnboundKeys[] = {SDLK_a, SDLK_w, SDLK_z, SDLK_UP, SDLK_RETURN};
// The keys the collision step presses and lets go by itself, Player 1's then Player 2's.
const SDL_Keycode kFallKeyOf[] = {SDLK_F1, SDLK_F2};
// A clash in Player 2's turn pushes Player 1 this far sideways after Player 1's own collision step: the
// one way a robot ends a frame outside the window, and then by no more than this.
const int kClashPushBack = 50;

inline std::string at(const std::pair<int, int>& pos) {
    return "(" + std::to_string(pos.first) + ", " + std::to_string(pos.second) + ")";
}

// The robot's 50 x 100 box, whose top-left corner is pos, shares no pixel with the window's area.
inline bool whollyOutsideWindow(SDL_Window* window, const std::pair<int, int>& pos) {
    SDL_Rect view{0, 0, 0, 0};
    SDL_GetWindowSize(window, &view.w, &view.h);
    const SDL_Rect robot{pos.first, pos.second, kPlayerWidth, kPlayerHeight};
    return SDL_HasIntersection(&view, &robot) == SDL_FALSE;
}

// A body rectangle one pixel lower meets an obstacle's box.
inline bool supported(const Player& p, const World& world) {
    for (const SDL_Rect* body : p.currFrame()->pHitBox()) {
        SDL_Rect below = *body;
        below.y += 1;
        for (const Obstacle* o : world.obstacles())
            if (SDL_HasIntersection(&below, o->box())) return true;
    }
    return false;
}

inline std::set<int> withoutFallKeys(const std::set<int>& keys) {
    std::set<int> rest;
    for (int k : keys)
        if (k != kFallKeyOf[0] && k != kFallKeyOf[1]) rest.insert(k);
    return rest;
}

inline bool isUnbound(int key) {
    return std::find(std::begin(kUnboundKeys), std::end(kUnboundKeys), key) != std::end(kUnboundKeys);
}

// Puts the game back as it starts: the events still queued drained, every held key let go, not
// quitting, not in menu mode, both robots standing at their starts and facing right (a walk turns a
// robot, the stand cancels the walk). Says what did not come back; "" when all did.
inline std::string restart(Game& game) {
    game.handleEvents();
    const std::set<int> held = game.currInputs();
    for (int key : held)
        if (!pushKey(SDL_KEYUP, key)) return std::string("SDL refused a key event: ") + SDL_GetError();
    game.handleEvents();
    game.quit() = false;
    game.menu() = false;
    for (Player* p : game.PList()) {
        p->stand(p->pos());
        p->moveRight();
        p->stand(p->pos());
    }
    game.reset();
    if (!game.currInputs().empty()) return "keys still held after the restart";
    for (size_t i = 0; i < game.PList().size() && i < std::size(kStarts); ++i) {
        const Player& p = *game.PList()[i];
        const std::string who = "after the restart, player " + std::to_string(i + 1);
        if (!p.facingRight()) return who + " faces left";
        if (p.pos() != kStarts[i]) return who + " stands at " + at(p.pos());
        if (p.currAnim().name() != "Stand") return who + " plays \"" + p.currAnim().name() + "\"";
    }
    return "";
}

// The rules a frame just played keeps. pressed: the keys the driver pressed and has not released since
// the restart; out: what the game wrote during the frame. Says the first rule broken; "" when none is.
inline std::string brokenRule(Game& game, const std::set<int>& pressed, const std::string& out) {
    const bool dispatched = !game.menu();  // menu mode dispatches nothing and runs no collision step
    // Every line the game wrote is one of its own; one warning per unbound key held.
    std::istringstream lines(out);
    long warnings = 0;
    bool clashed = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "Game Warning : Invalid Input")
            ++warnings;
        else if (line == "Active collision !")
            clashed = true;
        else if (line != "Player 1 hit Player 2 !" && line != "Player 2 hit Player 1 !")
            return "unexpected output: " + line;
    }
    const long unbound = dispatched ? std::count_if(pressed.begin(), pressed.end(), isUnbound) : 0;
    if (warnings != unbound)
        return std::to_string(warnings) + " invalid-input warnings, for " + std::to_string(unbound) +
               " unbound keys held";
    // Escape held during a dispatch ends the game, nothing else does.
    const bool escape = pressed.count(SDLK_ESCAPE) == 1;
    if (game.quit() && !escape) return "the game quit without Escape";
    if (!game.quit() && escape && dispatched) return "Escape held, and the game goes on";
    // The held keys: the ones pressed and not released, and the fall keys the collision step holds
    // for a robot with nothing under it; nothing else.
    if (withoutFallKeys(game.currInputs()) != withoutFallKeys(pressed))
        return "the held keys are not the keys pressed";

    SDL_Window* window = Display::Instance().getWindow();
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    for (size_t i = 0; i < game.PList().size() && i < std::size(kFallKeyOf); ++i) {
        const Player& p = *game.PList()[i];
        const std::string who = "player " + std::to_string(i + 1);
        const Animation& a = p.currAnim();
        if (a.progress() < 1 || a.progress() > a.duration())
            return who + " on frame " + std::to_string(a.progress()) + " of its " +
                   std::to_string(a.duration()) + "-frame \"" + a.name() + "\"";
        // A fall key is held for a robot found with nothing under it. The frame tested is the one drawn
        // now unless something moved the robot since: a push out of an obstacle, which only follows an
        // overlap, and so support; a reset, to a start in the air; or a clash, which is let be.
        if (dispatched && !clashed && game.currInputs().count(kFallKeyOf[i]) && supported(p, *game.world()))
            return who + " standing on something at " + at(p.pos()) + " with its fall key held";
        if (whollyOutsideWindow(window, p.pos()) && !(clashed && i == 0))
            return who + " wholly outside the window at " + at(p.pos());
        // Inside the window but for the clash's push-back, sideways.
        const int x = p.pos().first, y = p.pos().second;
        if (x <= -kPlayerWidth - kClashPushBack || x >= width + kClashPushBack || y <= -kPlayerHeight ||
            y >= height)
            return who + " out of every sane range at " + at(p.pos());
    }
    return "";
}

}  // namespace testsupport

#endif

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_GAMEENV_GAME_H
#define TERVASK_GAMEENV_GAME_H

#include <SDL.h>

#include <set>
#include <utility>
#include <vector>

#include "Command/InputMap.h"
#include "GameEnv/Obstacle.h"
#include "GameEnv/Player.h"
#include "GameEnv/World.h"
#include "GameEnv/WorldBuilder.h"
#include "gui/display.h"

// The game: the level, the two players, the key bindings and the frame loop. One per process,
// built after the display and destroyed before it.
class Game {
  public:
    static Game& Instance() { return _instance; }

    bool& quit() { return _quit; }
    bool quit() const { return _quit; }
    // Menu mode: events are drained and the scene drawn, but nothing is dispatched and nobody moves.
    bool& menu() { return _menu; }

    // One frame: step() within a 17 ms budget, the rest slept away.
    void run();
    // One frame without the pacing: drain the events, update (unless in menu mode), clear and draw.
    void step();
    void handleEvents();
    void update();
    // The scene, presented.
    void draw();
    // The scene alone: background, obstacles, players, not yet presented (after presenting, SDL leaves
    // the back buffer undefined, so a test reads the pixels in between).
    void drawScene();

    // A function that step() calls last, none by default. It is there for the tests alone: it gives a
    // frame's work a known length, to show that the frame's budget counts from the start of run().
    void setStepHook(void (*hook)()) { _stepHook = hook; }

    // How long to sleep when a frame due at deadline ends at now: what is left of the budget, read as a
    // wrapping difference so that the clock's wrap never asks for weeks, and 0 for a late frame.
    static Uint32 frameDelay(Uint32 deadline, Uint32 now);

    void executeInput(int input);
    void executeInput(const std::set<int>& inputs);

    void checkCollisions(Player* p);
    void checkHits(Player* attacker);
    void resolveCollision(Player* p, Obstacle* o);
    void resolveCollision(Player* p1, Player* p2);
    bool isFallingV2(const Player* p, std::vector<Obstacle*> obsList) const;

    void reset();
    void reset(unsigned int playerID);

    std::vector<Player*> PList() const { return _playerList; }
    const World* world() const { return _world; }
    // The held keys, with the virtual fall keys that the collision step presses.
    const std::set<int>& currInputs() const { return _currInputs; }

  private:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) { return *this; }

    void pace();

    const Display& _disp;
    World* _world;
    WorldBuilder _builder;
    std::vector<Player*> _playerList;
    std::set<int> _currInputs;
    InputMap _inputMap;
    bool _quit;
    bool _menu;
    Uint32 _currTime;
    Uint32 _loopTime;
    SDL_Event _event;
    void (*_stepHook)();

    static Game _instance;
};

#endif

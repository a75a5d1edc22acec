// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COMMAND_INPUTMAP_H
#define TERVASK_COMMAND_INPUTMAP_H

#include <SDL.h>

#include <map>
#include <ostream>

#include "Command/Command.h"

// The virtual fall keys, Player 1's then Player 2's. The game holds one down while that player has
// nothing under it, and the default bindings give it to that player's fall command.
constexpr SDL_Keycode kFallKeys[] = {SDLK_F1, SDLK_F2};

// The key bindings: key code to command, one map for the game and one per player.
// The input map owns every command bound in it.
class InputMap {
  public:
    // The default bindings.
    InputMap();
    InputMap(const InputMap&) = delete;
    InputMap& operator=(const InputMap&) = delete;
    ~InputMap();

    // The command bound to input in the general, then P1, then P2 map; null when none is.
    Command* operator()(int input);

    // Binds new_input to cmd in the map of cmd's target, after removing cmd's former binding and
    // any other binding of new_input; returns whether cmd was bound before.
    // Ownership: remap always adopts cmd. The map owns it from then on, or, when its target is not
    // 0, 1 or 2, releases it at once. A command that was bound to new_input is released too. So the
    // caller never releases anything it handed over, and must not use cmd after an invalid target.
    bool remap(Command* cmd, int new_input);

    const std::map<int, Command*>& GMap() const { return _GeneralMap; }
    const std::map<int, Command*>& P1Map() const { return _P1Map; }
    const std::map<int, Command*>& P2Map() const { return _P2Map; }

  protected:
    std::map<int, Command*>* mapFor(int target);

    std::map<int, Command*> _GeneralMap;
    std::map<int, Command*> _P1Map;
    std::map<int, Command*> _P2Map;
};

std::ostream& operator<<(std::ostream& os, const InputMap& im);

#endif

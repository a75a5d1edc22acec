// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COMMAND_FALLCOMMAND_H
#define TERVASK_COMMAND_FALLCOMMAND_H

#include "Command/Command.h"
#include "GameEnv/Player.h"

// One step of falling; the game presses it for a player with nothing under its feet.
class FallCommand : public Command {
  public:
    explicit FallCommand(int tgt) {
        _name = "FallCommand";
        _target = tgt;
    }
    void execute(Player& p) const override { p.fall(); }
};

#endif

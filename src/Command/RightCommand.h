// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COMMAND_RIGHTCOMMAND_H
#define TERVASK_COMMAND_RIGHTCOMMAND_H

#include "Command/Command.h"
#include "GameEnv/Player.h"

// Walks the target player right, or turns its fresh jump into a jump to the right.
class RightCommand : public Command {
  public:
    explicit RightCommand(int tgt) {
        _name = "RightCommand";
        _target = tgt;
    }
    void execute(Player& p) const override { p.moveRight(); }
};

#endif

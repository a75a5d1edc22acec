// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COMMAND_LEFTCOMMAND_H
#define TERVASK_COMMAND_LEFTCOMMAND_H

#include "Command/Command.h"
#include "GameEnv/Player.h"

// Walks the target player left, or turns its fresh jump into a jump to the left.
class LeftCommand : public Command {
  public:
    explicit LeftCommand(int tgt) {
        _name = "LeftCommand";
        _target = tgt;
    }
    void execute(Player& p) const override { p.moveLeft(); }
};

#endif

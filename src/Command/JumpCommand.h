// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COMMAND_JUMPCOMMAND_H
#define TERVASK_COMMAND_JUMPCOMMAND_H

#include "Command/Command.h"
#include "GameEnv/Player.h"

// Makes the target player jump, sideways when it is walking.
class JumpCommand : public Command {
  public:
    explicit JumpCommand(int tgt) {
        _name = "JumpCommand";
        _target = tgt;
    }
    void execute(Player& p) const override { p.jump(); }
};

#endif

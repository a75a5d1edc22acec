// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COMMAND_ATTACKCOMMAND_H
#define TERVASK_COMMAND_ATTACKCOMMAND_H

#include "Command/Command.h"
#include "GameEnv/Player.h"

// Makes the target player strike the way it faces.
class AttackCommand : public Command {
  public:
    explicit AttackCommand(int tgt) {
        _name = "AttackCommand";
        _target = tgt;
    }
    void execute(Player& p) const override { p.attack(); }
};

#endif

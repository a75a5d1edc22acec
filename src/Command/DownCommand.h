// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COMMAND_DOWNCOMMAND_H
#define TERVASK_COMMAND_DOWNCOMMAND_H

#include "Command/Command.h"
#include "GameEnv/Player.h"

// Makes the target player crouch.
class DownCommand : public Command {
  public:
    explicit DownCommand(int tgt) {
        _name = "DownCommand";
        _target = tgt;
    }
    void execute(Player& p) const override { p.crouch(); }
};

#endif

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COMMAND_EXITCOMMAND_H
#define TERVASK_COMMAND_EXITCOMMAND_H

#include "Command/Command.h"

// Ends the game. The game recognises it by its target and name and never executes it.
class ExitCommand : public Command {
  public:
    ExitCommand() {
        _name = "ExitCommand";
        _target = 0;
    }
    void execute(Player&) const override {}
};

#endif

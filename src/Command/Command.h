// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COMMAND_COMMAND_H
#define TERVASK_COMMAND_COMMAND_H

#include <string>

class Player;

// One keyboard action. The target says whom it acts on: 0 the game, 1 Player 1, 2 Player 2.
// The name is part of the contract: the game recognises "ExitCommand" by it.
// Concrete commands set both fields in their constructor and never change them.
class Command {
  public:
    Command() : _target(0) {}
    virtual ~Command() {}
    virtual void execute(Player& p) const = 0;

    const std::string& name() const { return _name; }
    int target() const { return _target; }

  protected:
    std::string _name;
    int _target;
};

#endif

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "Command/InputMap.h"

#include <SDL.h>

#include "Command/AttackCommand.h"
#include "Command/DownCommand.h"
#include "Command/ExitCommand.h"
#include "Command/FallCommand.h"
#include "Command/JumpCommand.h"
#include "Command/LeftCommand.h"
#include "Command/RightCommand.h"

namespace {

// Gives every command constructor the same signature, so that the table below can hold them as
// plain function pointers.
template <class C>
Command* make(int target) {
    return new C(target);
}
// ExitCommand has no target parameter and sets 0 itself, so the argument is dropped.
template <>
Command* make<ExitCommand>(int) {
    return new ExitCommand();
}

// clang-format off
const struct {
    int key;
    // Used twice by the constructor: it picks the map and is handed to the factory. It must be 0,
    // 1 or 2, since the result of mapFor is dereferenced there unchecked.
    int target;
    Command* (*make)(int);
} kDefaultBindings[] = {
    // key          target factory
    {SDLK_ESCAPE,   0, make<ExitCommand>},
    {SDLK_q,        1, make<LeftCommand>},
    {SDLK_d,        1, make<RightCommand>},
    {SDLK_s,        1, make<DownCommand>},
    {SDLK_SPACE,    1, make<JumpCommand>},
    {SDLK_g,        1, make<AttackCommand>},
    {kFallKeys[0],  1, make<FallCommand>},  // pressed by the game itself while Player 1 has nothing under it
    {SDLK_LEFT,     2, make<LeftCommand>},
    {SDLK_RIGHT,    2, make<RightCommand>},
    {SDLK_DOWN,     2, make<DownCommand>},
    {SDLK_KP_ENTER, 2, make<JumpCommand>},
    {SDLK_KP_0,     2, make<AttackCommand>},
    {kFallKeys[1],  2, make<FallCommand>},  // likewise for Player 2
};
// clang-format on

void releaseAll(std::map<int, Command*>& map) {
    for (auto& entry : map) delete entry.second;
    map.clear();
}

void printSection(std::ostream& os, const std::map<int, Command*>& map) {
    for (const auto& entry : map)
        os << " " << entry.first << " : " << entry.second->name() << " " << entry.second->target()
           << std::endl;
}

}  // namespace

InputMap::InputMap() {
    // A key may appear once per target in the table; a second row would overwrite the first
    // pointer without deleting its command.
    for (const auto& b : kDefaultBindings) (*mapFor(b.target))[b.key] = b.make(b.target);
}

// Each command sits in one map under one key, which remap preserves, so each is deleted once.
InputMap::~InputMap() {
    releaseAll(_GeneralMap);
    releaseAll(_P1Map);
    releaseAll(_P2Map);
}

// Null for any other target; remap relies on this to detect a command it cannot bind.
std::map<int, Command*>* InputMap::mapFor(int target) {
    switch (target) {
        case 0:
            return &_GeneralMap;
        case 1:
            return &_P1Map;
        case 2:
            return &_P2Map;
        default:
            return nullptr;
    }
}

Command* InputMap::operator()(int input) {
    for (const std::map<int, Command*>* map : {&_GeneralMap, &_P1Map, &_P2Map}) {
        // Uses find, not the index operator, which would insert a null command for every unbound
        // key.
        const auto it = map->find(input);
        if (it != map->end()) return it->second;
    }
    return nullptr;
}

bool InputMap::remap(Command* cmd, int new_input) {
    bool found = false;
    for (std::map<int, Command*>* map : {&_GeneralMap, &_P1Map, &_P2Map}) {
        for (auto it = map->begin(); it != map->end(); ++it) {
            if (it->second == cmd) {
                found = true;
                // Only the binding goes; the command itself lives on to be bound again below. The
                // erase invalidates the iterator, hence the break.
                map->erase(it);
                break;
            }
        }
        // Runs on all three maps, so a key taken by one player is lost to the other. Rebinding cmd
        // to the key it already has finds nothing here, as its entry is gone.
        const auto displaced = map->find(new_input);
        if (displaced != map->end()) {
            delete displaced->second;  // cmd itself was removed above, so this is another command
            map->erase(displaced);
        }
    }
    // The target decides the map, whichever one cmd was found in.
    if (std::map<int, Command*>* map = mapFor(cmd->target()))
        (*map)[new_input] = cmd;
    else
        delete cmd;
    return found;
}

// Entries come out in ascending key code, printed as numbers: the default binding of SDLK_q reads
// " 113 : LeftCommand 1".
std::ostream& operator<<(std::ostream& os, const InputMap& im) {
    os << "General" << std::endl;
    printSection(os, im.GMap());
    os << std::endl << " P1 Map" << std::endl;
    printSection(os, im.P1Map());
    os << std::endl << " P2 Map" << std::endl;
    printSection(os, im.P2Map());
    return os;
}

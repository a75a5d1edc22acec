// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "GameEnv/World.h"

namespace {
// Each entry, which must not be null, becomes a new Obstacle with its own box, so
// WorldBuilder::build can delete its list once the world is constructed.
std::vector<Obstacle*> copyAll(const std::vector<Obstacle*>& obsList) {
    std::vector<Obstacle*> copies;
    copies.reserve(obsList.size());
    for (const Obstacle* o : obsList) copies.push_back(new Obstacle(*o));
    return copies;
}
}  // namespace

World::World(const std::string& name, const Sprite& background, const std::vector<Obstacle*>& obsList)
    : _worldName(name), _obsList(copyAll(obsList)) {
    _background = background;
}

World::~World() {
    for (Obstacle* o : _obsList) delete o;
}

World& World::operator=(const World& w) {
    _worldName = w.name();
    _background = w.sprite();
    std::vector<Obstacle*> copies = copyAll(w.obstacles());
    // The copies must exist by now: when a world is assigned to itself, w's obstacles are the ones
    // deleted here.
    for (Obstacle* o : _obsList) delete o;
    _obsList = copies;
    return *this;
}

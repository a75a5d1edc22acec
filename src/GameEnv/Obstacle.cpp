// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "GameEnv/Obstacle.h"

#include "Toolbox.h"

namespace {
SDL_Rect* copyOf(const SDL_Rect* r) { return createRect(r->x, r->y, r->w, r->h); }
}  // namespace

Obstacle::Obstacle(Sprite& s, SDL_Rect* collisionBox) : _collisionBox(collisionBox) { _sprite = s; }

Obstacle::Obstacle(const Obstacle& o) : _collisionBox(copyOf(o._collisionBox)) { _sprite = o._sprite; }

Obstacle::~Obstacle() { delete _collisionBox; }

Obstacle& Obstacle::operator=(const Obstacle& o) {
    _sprite = o.sprite();
    // The new box is copied before the old one is deleted, so assigning an obstacle to itself
    // still reads a live rectangle.
    SDL_Rect* box = copyOf(o.box());
    delete _collisionBox;
    _collisionBox = box;
    return *this;
}

bool Obstacle::collideP(const SDL_Rect* box) const {
    // Boxes that only share an edge do not meet: one at x 0 with width 10 misses one starting at x
    // 10.
    return SDL_HasIntersection(box, _collisionBox) == SDL_TRUE;
}

std::pair<int, int> Obstacle::center() {
    return {_collisionBox->x + _collisionBox->w / 2, _collisionBox->y + _collisionBox->h / 2};
}

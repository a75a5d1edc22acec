// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_COLLIDABLE_H
#define TERVASK_COLLIDABLE_H

#include <SDL.h>

// A: does the box touch one of my attack (active) hitboxes?
// P: does the box touch one of my body (passive) hitboxes?
class Collidable {
  public:
    virtual ~Collidable() {}
    virtual bool collideA(const SDL_Rect* box) const = 0;
    virtual bool collideP(const SDL_Rect* box) const = 0;
};

#endif

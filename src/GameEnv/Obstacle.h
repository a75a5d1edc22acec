// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_GAMEENV_OBSTACLE_H
#define TERVASK_GAMEENV_OBSTACLE_H

#include <SDL.h>

#include <utility>

#include "Collidable.h"
#include "Drawable.h"
#include "gui/sprite.h"

// A solid block of a level: a picture and a collision box, both its own.
class Obstacle : public Drawable, public Collidable {
  public:
    // Copies s; adopts collisionBox.
    Obstacle(Sprite& s, SDL_Rect* collisionBox);
    Obstacle(const Obstacle& o);
    virtual ~Obstacle();
    Obstacle& operator=(const Obstacle& o);

    Sprite& sprite() override { return _sprite; }
    const Sprite& sprite() const override { return _sprite; }
    // An obstacle never attacks.
    bool collideA(const SDL_Rect*) const override { return false; }
    bool collideP(const SDL_Rect* box) const override;

    // The middle of the collision box, halves truncated toward zero.
    std::pair<int, int> center();
    const SDL_Rect* box() const { return _collisionBox; }

  protected:
    SDL_Rect* _collisionBox;
    Sprite _sprite;
};

#endif

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_GUI_SPRITE_H
#define TERVASK_GUI_SPRITE_H

#include <SDL.h>

// A destination rectangle, owned, and a texture, shared and never owned.
class Sprite {
  public:
    constexpr Sprite() {}
    // Adopts rect.
    Sprite(SDL_Rect* rect, SDL_Texture* texture) : _rect(rect), _texture(texture) {}
    Sprite(Sprite& s);
    ~Sprite();

    SDL_Texture* getTexture() const { return _texture; }
    SDL_Rect* getRect() const { return _rect; }

    // Deep copy of the rectangle, shared texture. A source without a rectangle gives one without.
    Sprite& operator=(const Sprite& s);
    // Same texture and equal rectangle values; a sprite without a rectangle equals nothing.
    bool operator==(const Sprite& s) const;

  private:
    SDL_Rect* _rect = nullptr;
    SDL_Texture* _texture = nullptr;
};

#endif

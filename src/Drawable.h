// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_DRAWABLE_H
#define TERVASK_DRAWABLE_H

#include "gui/sprite.h"

// Anything the display can draw: it hands out the sprite to copy on screen.
class Drawable {
  public:
    virtual ~Drawable() {}
    virtual Sprite& sprite() = 0;
    virtual const Sprite& sprite() const = 0;
};

#endif

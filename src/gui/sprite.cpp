// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "gui/sprite.h"

#include "Toolbox.h"

Sprite::Sprite(Sprite& s) { *this = s; }

Sprite::~Sprite() { delete _rect; }

Sprite& Sprite::operator=(const Sprite& s) {
    // Copy before releasing, so that self-assignment keeps its values.
    SDL_Rect* copy = s._rect ? createRect(s._rect->x, s._rect->y, s._rect->w, s._rect->h) : nullptr;
    delete _rect;
    _rect = copy;
    _texture = s._texture;
    return *this;
}

bool Sprite::operator==(const Sprite& s) const {
    return _texture == s._texture && SDL_RectEquals(_rect, s._rect) == SDL_TRUE;
}

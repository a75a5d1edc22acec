// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_ANIMATION_ANIMATIONFRAME_H
#define TERVASK_ANIMATION_ANIMATIONFRAME_H

#include <SDL.h>

#include <utility>
#include <vector>

#include "Collidable.h"
#include "Drawable.h"
#include "gui/sprite.h"

// One picture of an animation, with its body (passive) and attack (active) hitboxes and the player
// position it stands for. Every rectangle is owned by the frame; the texture is shared.
class AnimationFrame : public Drawable, public Collidable {
  public:
    // Copies the sprite and every hitbox; the caller keeps its own rectangles.
    AnimationFrame(const Sprite& s, const std::vector<SDL_Rect*>& pHitBox,
                   const std::vector<SDL_Rect*>& aHitBox, const std::pair<int, int>& center);
    AnimationFrame(const AnimationFrame& a);
    virtual ~AnimationFrame();

    Sprite& sprite() override { return _sprite; }
    const Sprite& sprite() const override { return _sprite; }
    bool collideA(const SDL_Rect* box) const override;
    bool collideP(const SDL_Rect* box) const override;

    // Moves the frame so that its center is pos; picture and hitboxes move by the same offset.
    void translate(const std::pair<int, int>& pos);

    // Both adopt the rectangle, which must not be null.
    void addPHitbox(SDL_Rect* p) { _passiveHitbox.push_back(p); }
    void addAHitbox(SDL_Rect* a) { _activeHitbox.push_back(a); }

    std::pair<int, int>& center() { return _center; }
    const std::pair<int, int>& center() const { return _center; }
    const std::vector<SDL_Rect*>& pHitBox() const { return _passiveHitbox; }
    const std::vector<SDL_Rect*>& aHitBox() const { return _activeHitbox; }

    AnimationFrame& operator=(const AnimationFrame& a);
    bool operator==(const AnimationFrame& a) const;

  protected:
    Sprite _sprite;
    std::vector<SDL_Rect*> _passiveHitbox;
    std::vector<SDL_Rect*> _activeHitbox;
    std::pair<int, int> _center;
};

#endif

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_GAMEENV_PLAYER_H
#define TERVASK_GAMEENV_PLAYER_H

#include <SDL.h>

#include <utility>
#include <vector>

#include "Animation/Animation.h"
#include "Animation/AnimationBuilder.h"
#include "Collidable.h"
#include "Drawable.h"

class Game;

// One robot fighter: a number, a position and exactly one current animation, made by its own builder.
// Actions start a new animation only once the current one has finished, but for the walk/jump
// conversions and stand, which always replaces.
class Player : public Drawable, public Collidable {
  public:
    Player(const std::pair<int, int>& StartPos, SDL_Renderer* renderer);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    virtual ~Player();

    Sprite& sprite() override { return _currAnim->sprite(); }
    const Sprite& sprite() const override { return _currAnim->sprite(); }
    bool collideA(const SDL_Rect* box) const override { return _currAnim->collideA(box); }
    bool collideP(const SDL_Rect* box) const override { return _currAnim->collideP(box); }
    // Hook for computer-controlled players; a human player does nothing here.
    virtual void nextAction(const Game* g);

    void stand();
    void stand(const std::pair<int, int>& pos);
    void moveRight();
    void moveLeft();
    void jump();
    void crouch();
    void fall();
    void attack();

    // One animation step: the position becomes the anchor of the frame current before the step.
    void nextAnim();
    // Pins the rest of the current animation at pos.
    void holdPos(const std::pair<int, int>& pos) { _currAnim->holdPos(pos); }

    int id() const { return static_cast<int>(_playerID); }
    const std::pair<int, int>& pos() const { return _pos; }
    const AnimationFrame* currFrame() const { return _currAnim->getFrame(); }
    const std::vector<SDL_Rect*>& aHitBox() const { return currFrame()->aHitBox(); }
    const Animation& currAnim() const { return *_currAnim; }
    bool facingRight() const { return _prevDirection; }
    bool isComputer() const { return _ia; }

    // Does an attack rectangle of p meet one of mine?
    bool collideA(const Player* p) const;
    // Does one of my attack rectangles meet receiver's body?
    bool hit(const Player* receiver) const;

  protected:
    void replaceAnim(Animation* next);

    unsigned int _playerID;
    std::pair<int, int> _pos;
    Animation* _currAnim;
    AnimationBuilder _builder;
    bool _prevDirection;
    bool _ia;

    static unsigned int nextPlayerID;
};

#endif

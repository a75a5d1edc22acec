// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_ANIMATION_ANIMATIONBUILDER_H
#define TERVASK_ANIMATION_ANIMATIONBUILDER_H

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Animation/Animation.h"
#include "Animation/AnimationFrame.h"
#include "Toolbox.h"

// The robot's animation factory. It owns the robot textures, one per row of its picture table, and makes each
// of the ten animations at a given position; the caller owns what it returns, and no animation may outlive
// the builder whose textures it draws.
class AnimationBuilder {
  public:
    explicit AnimationBuilder(SDL_Renderer* renderer);
    AnimationBuilder(const AnimationBuilder&) = delete;
    AnimationBuilder& operator=(const AnimationBuilder&) = delete;
    ~AnimationBuilder();

    void addTexture(std::string name, std::string imgPath);

    // Multiplies the colours of every robot texture (SDL colour modulation); 255s show the pictures as drawn.
    void tint(Uint8 r, Uint8 g, Uint8 b);

    // Makes one frame centred at Pos. Takes over SpriteRect (null: the 50 x 100 box at Pos); copies the
    // hitboxes; an empty phitbox gives the sprite rectangle as the body.
    AnimationFrame* PlayerFrame(SDL_Texture* texture, const std::pair<int, int>& Pos, SDL_Rect* SpriteRect,
                                std::vector<SDL_Rect*> ahitbox, const std::vector<SDL_Rect*>& phitbox) const;

    Animation* stand(const std::pair<int, int>& StartPos);
    Animation* moveRight(const std::pair<int, int>& StartPos);
    Animation* moveLeft(const std::pair<int, int>& StartPos);
    Animation* jump(const std::pair<int, int>& StartPos);
    Animation* rightJump(const std::pair<int, int>& StartPos);
    Animation* leftJump(const std::pair<int, int>& StartPos);
    Animation* crouch(const std::pair<int, int>& StartPos);
    Animation* fall(const std::pair<int, int>& StartPos);
    Animation* attackRight(const std::pair<int, int>& StartPos);
    Animation* attackLeft(const std::pair<int, int>& StartPos);

    const std::map<std::string, SDL_Texture*>& textures() const { return _texture; }
    // Every robot picture, in loading order: the one list of them.
    static Table<Picture> pictures();

    struct Box {
        int x, y, w, h;
    };
    // One row of an animation's frame table: the frames' texture, their centre as an offset from the
    // start position, how many identical frames the row stands for, and, relative to that centre, the
    // sprite rectangle, which is the body too, and the attack hitbox (w 0: none).
    struct Row {
        const char* key;
        int dx, dy;
        unsigned int count;
        Box sprite;
        Box attack;
    };
    struct Recipe {
        const char* name;
        const Row* rows;
        size_t count;
    };
    // Every animation's recipe, in the order of the operations above: the one list of them, which the
    // frame-data sheet walks.
    static Table<const Recipe*> recipes();
    // The animation of recipe at StartPos, as its operation makes it.
    Animation* build(const Recipe& recipe, const std::pair<int, int>& StartPos);

  protected:
    SDL_Renderer* _renderer;
    std::map<std::string, SDL_Texture*> _texture;
};

#endif

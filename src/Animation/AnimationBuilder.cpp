// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "Animation/AnimationBuilder.h"

#include <iterator>

#include "Geometry.h"
#include "Toolbox.h"
#include "gui/sprite.h"

namespace {

using Box = AnimationBuilder::Box;
using Row = AnimationBuilder::Row;
using Recipe = AnimationBuilder::Recipe;

// Boxes are x, y, w, h relative to the frame's centre, the top-left corner of the player's box.
constexpr Box kStandard{0, 0, kPlayerWidth, kPlayerHeight};     // the whole box: the standing sprite
constexpr Box kNone{0, 0, 0, 0};                                // no attack box (w 0)
constexpr Box kCrouchBody{0, 33, kPlayerWidth, 66};             // lower part, 1 px short of the bottom
constexpr Box kRightReach1{0, 0, kPlayerWidth, 33};             // the box's own top rows
constexpr Box kRightReach2{0, 0, kPlayerWidth + 25, 33};        // 25 px beyond the right edge
constexpr Box kLeftReach1{-kPlayerWidth, 0, kPlayerWidth, 33};  // the box's width in front of it
constexpr Box kLeftReach2{-25, 0, kPlayerWidth + 25, 33};       // 25 px beyond the left edge

constexpr Picture kTextures[] = {
    // key, picture file
    {"stand", "images/Robot/robot_stand.png"},
    {"right_move", "images/Robot/robot_right.png"},
    {"right_move2", "images/Robot/robot_right2.png"},
    {"left_move", "images/Robot/robot_left.png"},
    {"left_move2", "images/Robot/robot_left2.png"},
    {"jump", "images/Robot/robot_jump.png"},
    {"jump_right", "images/Robot/robot_jump_right.png"},
    {"jump_right2", "images/Robot/robot_jump_right2.png"},
    {"jump_left", "images/Robot/robot_jump_left.png"},
    {"jump_left2", "images/Robot/robot_jump_left2.png"},
    {"crouch", "images/Robot/robot_crouch.png"},
    {"attack_left", "images/Robot/robot_attack_left.png"},
    {"attack_left2", "images/Robot/robot_attack_left2.png"},
    {"attack_right", "images/Robot/robot_attack_right.png"},
    {"attack_right2", "images/Robot/robot_attack_right2.png"},
};

// clang-format off
constexpr Row kStandRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"stand", 0, 0, 1, kStandard, kNone},
};
constexpr Recipe kStand{"Stand", kStandRows, std::size(kStandRows)};
constexpr Row kRightMoveRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"right_move",  0,  0, 2, kStandard, kNone},
    {"right_move",  20, 0, 1, kStandard, kNone},
    {"right_move2", 20, 0, 1, kStandard, kNone},
    {"right_move2", 40, 0, 1, kStandard, kNone},
    {"stand",       40, 0, 1, kStandard, kNone},
};
constexpr Recipe kRightMove{"Right Move", kRightMoveRows, std::size(kRightMoveRows)};
constexpr Row kLeftMoveRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"left_move",   0,  0, 2, kStandard, kNone},
    {"left_move",  -20, 0, 1, kStandard, kNone},
    {"left_move2", -20, 0, 1, kStandard, kNone},
    {"left_move2", -40, 0, 1, kStandard, kNone},
    {"stand",      -40, 0, 1, kStandard, kNone},
};
constexpr Recipe kLeftMove{"Left Move", kLeftMoveRows, std::size(kLeftMoveRows)};
constexpr Row kJumpRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"jump",  0,    0, 3, kStandard, kNone},
    {"jump",  0,  -75, 3, kStandard, kNone},
    {"jump",  0, -150, 3, kStandard, kNone},
    {"stand", 0,  -75, 3, kStandard, kNone},
    {"stand", 0,    0, 2, kStandard, kNone},
};
constexpr Recipe kJump{"Jump", kJumpRows, std::size(kJumpRows)};
// The arc rises 37, 38 and 75 px per key position, and falls the same way.
constexpr Row kRightJumpRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"jump_right",    0,    0, 1, kStandard, kNone},
    {"jump_right",   40,  -37, 2, kStandard, kNone},
    {"jump_right",   80,  -75, 2, kStandard, kNone},
    {"jump",        120, -150, 2, kStandard, kNone},
    {"jump_right2", 160,  -75, 2, kStandard, kNone},
    {"jump_right2", 200,  -37, 2, kStandard, kNone},
    {"jump_right2", 240,    0, 1, kStandard, kNone},
    {"stand",       240,    0, 1, kStandard, kNone},
};
constexpr Recipe kRightJump{"Right Jump", kRightJumpRows, std::size(kRightJumpRows)};
constexpr Row kLeftJumpRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"jump_left",     0,    0, 1, kStandard, kNone},
    {"jump_left",   -40,  -37, 2, kStandard, kNone},
    {"jump_left",   -80,  -75, 2, kStandard, kNone},
    {"jump",       -120, -150, 2, kStandard, kNone},
    {"jump_left2", -160,  -75, 2, kStandard, kNone},
    {"jump_left2", -200,  -37, 2, kStandard, kNone},
    {"jump_left2", -240,    0, 1, kStandard, kNone},
    {"stand",      -240,    0, 1, kStandard, kNone},
};
constexpr Recipe kLeftJump{"Left Jump", kLeftJumpRows, std::size(kLeftJumpRows)};
constexpr Row kCrouchRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"crouch", 0, 0, 2, kCrouchBody, kNone},
};
constexpr Recipe kCrouch{"Crouch", kCrouchRows, std::size(kCrouchRows)};
constexpr Row kFallRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"stand", 0, 20, 1, kStandard, kNone},
};
constexpr Recipe kFall{"Fall", kFallRows, std::size(kFallRows)};
constexpr Row kAttackRightRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"attack_right",  0, 0, 3, kStandard, kRightReach1},
    {"attack_right2", 0, 0, 3, kStandard, kRightReach2},
    {"stand",         0, 0, 1, kStandard, kNone},
};
constexpr Recipe kAttackRight{"Attack Right", kAttackRightRows, std::size(kAttackRightRows)};
constexpr Row kAttackLeftRows[] = {
    // texture key, centre dx, dy from the start, frames, sprite box, attack box
    {"attack_left",  0, 0, 3, kStandard, kLeftReach1},
    {"attack_left2", 0, 0, 3, kStandard, kLeftReach2},
    {"stand",        0, 0, 1, kStandard, kNone},
};
constexpr Recipe kAttackLeft{"Attack Left", kAttackLeftRows, std::size(kAttackLeftRows)};
// clang-format on

// Every animation the builder makes, in the order of its operations below.
constexpr const Recipe* kRecipes[] = {&kStand,    &kRightMove, &kLeftMove, &kJump,        &kRightJump,
                                      &kLeftJump, &kCrouch,    &kFall,     &kAttackRight, &kAttackLeft};

// "Left Move" and "Left Jump" are "Right Move" and "Right Jump" seen in a mirror: row for row the same
// frames and boxes, dx negated, each picture swapped for its left-hand twin. An edit made to one side
// only stops the build here. (The attacks are no mirrors: their reach boxes differ.)
constexpr const char* kMirroredKeys[][2] = {
    // right-hand picture, left-hand picture
    {"right_move", "left_move"},
    {"right_move2", "left_move2"},
    {"jump_right", "jump_left"},
    {"jump_right2", "jump_left2"},
    {"jump", "jump"},
    {"stand", "stand"},
};

constexpr bool sameText(const char* a, const char* b) {
    return *a == *b && (*a == '\0' || sameText(a + 1, b + 1));
}

constexpr bool mirroredKey(const char* right, const char* left) {
    for (const auto& pair : kMirroredKeys)
        if (sameText(pair[0], right)) return sameText(pair[1], left);
    return false;
}

constexpr bool sameBox(const Box& a, const Box& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

constexpr bool mirrors(const Recipe& right, const Recipe& left) {
    if (right.count != left.count) return false;
    for (size_t i = 0; i < right.count; ++i) {
        const Row& r = right.rows[i];
        const Row& l = left.rows[i];
        if (!mirroredKey(r.key, l.key) || l.dx != -r.dx || l.dy != r.dy || l.count != r.count ||
            !sameBox(l.sprite, r.sprite) || !sameBox(l.attack, r.attack))
            return false;
    }
    return true;
}

static_assert(mirrors(kRightMove, kLeftMove), "\"Left Move\" is no mirror of \"Right Move\"");
static_assert(mirrors(kRightJump, kLeftJump), "\"Left Jump\" is no mirror of \"Right Jump\"");

SDL_Rect* rectAt(const Box& b, const std::pair<int, int>& at) {
    return createRect(at.first + b.x, at.second + b.y, b.w, b.h);
}

}  // namespace

AnimationBuilder::AnimationBuilder(SDL_Renderer* renderer) : _renderer(renderer) {
    for (const auto& t : kTextures) addTexture(t.key, t.file);
}

Table<Picture> AnimationBuilder::pictures() { return {kTextures, std::size(kTextures)}; }
Table<const AnimationBuilder::Recipe*> AnimationBuilder::recipes() { return {kRecipes, std::size(kRecipes)}; }

AnimationBuilder::~AnimationBuilder() {
    for (auto& entry : _texture) SDL_DestroyTexture(entry.second);
}

void AnimationBuilder::addTexture(std::string name, std::string imgPath) {
    loadTexture(_texture, _renderer, "AnimationBuilder", name, imgPath);
}

void AnimationBuilder::tint(Uint8 r, Uint8 g, Uint8 b) {
    for (auto& entry : _texture)
        if (entry.second) SDL_SetTextureColorMod(entry.second, r, g, b);
}

AnimationFrame* AnimationBuilder::PlayerFrame(SDL_Texture* texture, const std::pair<int, int>& Pos,
                                              SDL_Rect* SpriteRect, std::vector<SDL_Rect*> ahitbox,
                                              const std::vector<SDL_Rect*>& phitbox) const {
    if (!SpriteRect) SpriteRect = createRect(Pos.first, Pos.second, kPlayerWidth, kPlayerHeight);
    const Sprite sprite(SpriteRect, texture);  // frees SpriteRect once the frame has its copy
    const std::vector<SDL_Rect*> body = phitbox.empty() ? std::vector<SDL_Rect*>{SpriteRect} : phitbox;
    return new AnimationFrame(sprite, body, ahitbox, Pos);
}

Animation* AnimationBuilder::build(const Recipe& recipe, const std::pair<int, int>& StartPos) {
    std::vector<AnimationFrame*> frames;
    for (size_t r = 0; r < recipe.count; ++r) {
        const Row& row = recipe.rows[r];
        const std::pair<int, int> centre(StartPos.first + row.dx, StartPos.second + row.dy);
        SDL_Texture* texture = _texture[row.key];
        SDL_Rect* reach = row.attack.w ? rectAt(row.attack, centre) : nullptr;
        const std::vector<SDL_Rect*> active =
            reach ? std::vector<SDL_Rect*>{reach} : std::vector<SDL_Rect*>{};
        for (unsigned int i = 0; i < row.count; ++i) {
            frames.push_back(PlayerFrame(texture, centre, rectAt(row.sprite, centre), active, {}));
        }
        delete reach;  // every frame holds its own copy
    }
    return new Animation(recipe.name, frames);
}

Animation* AnimationBuilder::stand(const std::pair<int, int>& StartPos) { return build(kStand, StartPos); }
Animation* AnimationBuilder::moveRight(const std::pair<int, int>& StartPos) {
    return build(kRightMove, StartPos);
}
Animation* AnimationBuilder::moveLeft(const std::pair<int, int>& StartPos) {
    return build(kLeftMove, StartPos);
}
Animation* AnimationBuilder::jump(const std::pair<int, int>& StartPos) { return build(kJump, StartPos); }
Animation* AnimationBuilder::rightJump(const std::pair<int, int>& StartPos) {
    return build(kRightJump, StartPos);
}
Animation* AnimationBuilder::leftJump(const std::pair<int, int>& StartPos) {
    return build(kLeftJump, StartPos);
}
Animation* AnimationBuilder::crouch(const std::pair<int, int>& StartPos) { return build(kCrouch, StartPos); }
Animation* AnimationBuilder::fall(const std::pair<int, int>& StartPos) { return build(kFall, StartPos); }
Animation* AnimationBuilder::attackRight(const std::pair<int, int>& StartPos) {
    return build(kAttackRight, StartPos);
}
Animation* AnimationBuilder::attackLeft(const std::pair<int, int>& StartPos) {
    return build(kAttackLeft, StartPos);
}

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "GameEnv/Player.h"

#include <iterator>
#include <string>

namespace {

// Every second robot is tinted warm (its colours multiplied), so two players tell their robots apart.
const struct {
    Uint8 r, g, b;
} kTints[] = {
    // red, green, blue multipliers (255: as drawn), Player 1's then Player 2's
    {255, 255, 255},
    {255, 140, 90},
};

bool named(const Animation& a, const char* name) { return a.name() == name; }

}  // namespace

// Constant-initialised: already 1 when the game builds its players during static initialisation.
unsigned int Player::nextPlayerID = 1;

Player::Player(const std::pair<int, int>& StartPos, SDL_Renderer* renderer)
    : _playerID(nextPlayerID++),
      _pos(0, 0),
      _currAnim(nullptr),
      _builder(renderer),
      _prevDirection(true),
      _ia(false) {
    const auto& tint = kTints[(_playerID - 1) % std::size(kTints)];
    _builder.tint(tint.r, tint.g, tint.b);
    _pos = StartPos;
    _currAnim = _builder.stand(_pos);
}

Player::~Player() { delete _currAnim; }

void Player::nextAction(const Game*) {}

void Player::replaceAnim(Animation* next) {
    delete _currAnim;
    _currAnim = next;
}

void Player::stand() { replaceAnim(_builder.stand(_pos)); }

void Player::stand(const std::pair<int, int>& pos) {
    const std::pair<int, int> at = pos;  // pos may lie in the animation about to be released
    replaceAnim(_builder.stand(at));
    _pos = at;
}

void Player::moveRight() {
    if (!_currAnim->inProgress())
        replaceAnim(_builder.moveRight(_pos));
    else if (named(*_currAnim, "Jump") && _currAnim->progress() == 1)
        replaceAnim(_builder.rightJump(_pos));
    else
        return;
    _prevDirection = true;
}

void Player::moveLeft() {
    if (!_currAnim->inProgress())
        replaceAnim(_builder.moveLeft(_pos));
    else if (named(*_currAnim, "Jump") && _currAnim->progress() == 1)
        replaceAnim(_builder.leftJump(_pos));
    else
        return;
    _prevDirection = false;
}

void Player::jump() {
    if (!_currAnim->inProgress())
        replaceAnim(_builder.jump(_pos));
    else if (named(*_currAnim, "Right Move"))
        replaceAnim(_builder.rightJump(_pos));
    else if (named(*_currAnim, "Left Move"))
        replaceAnim(_builder.leftJump(_pos));
}

void Player::crouch() {
    if (!_currAnim->inProgress()) replaceAnim(_builder.crouch(_pos));
}

void Player::fall() {
    if (!_currAnim->inProgress()) replaceAnim(_builder.fall(_pos));
}

void Player::attack() {
    if (!_currAnim->inProgress())
        replaceAnim(_prevDirection ? _builder.attackRight(_pos) : _builder.attackLeft(_pos));
}

void Player::nextAnim() { _pos = _currAnim->nextFrame(); }

bool Player::collideA(const Player* p) const {
    for (const SDL_Rect* r : p->aHitBox())
        if (collideA(r)) return true;
    return false;
}

bool Player::hit(const Player* receiver) const {
    for (const SDL_Rect* r : aHitBox())
        if (receiver->collideP(r)) return true;
    return false;
}

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "Animation/Animation.h"

namespace {
// What an animation without frames shows and hands out: nothing, at the origin.
Sprite noSprite;
const std::pair<int, int> noCenter(0, 0);
}  // namespace

// _frames is declared before _duration, so it is already filled when its size is read here.
Animation::Animation(const std::string& name, std::vector<AnimationFrame*> frames)
    : _name(name), _frames(frames), _duration(static_cast<unsigned int>(_frames.size())), _progress(0) {}

Animation::~Animation() {
    for (AnimationFrame* f : _frames) delete f;
}

// Adding 1 to the cursor, not taking 1 from the unsigned _duration, gives false for zero frames; 0
// - 1 would wrap.
bool Animation::inProgress() const { return _progress + 1 < _duration; }

const std::pair<int, int>& Animation::nextFrame() {
    if (_duration == 0) return noCenter;
    // Keeps the index from before the step: from the start of 3 frames, successive calls return
    // the centers of frames 0, 1, 2, 2.
    const unsigned int k = _progress;
    if (inProgress()) ++_progress;
    return _frames[k]->center();
}

bool Animation::collideA(const SDL_Rect* box) const {
    const AnimationFrame* f = getFrame();
    return f && f->collideA(box);
}

bool Animation::collideP(const SDL_Rect* box) const {
    const AnimationFrame* f = getFrame();
    return f && f->collideP(box);
}

// Animations without frames share the one noSprite, so a change made through this reference shows
// in all of them.
Sprite& Animation::sprite() { return _duration ? getFrame()->sprite() : noSprite; }

const Sprite& Animation::sprite() const { return _duration ? getFrame()->sprite() : noSprite; }

void Animation::holdPos(const std::pair<int, int>& pos) {
    for (AnimationFrame* f : _frames) f->translate(pos);
}

Animation& Animation::operator=(const Animation& a) {
    if (this == &a) return *this;
    _name = a._name;
    _duration = a._duration;
    _progress = a._progress;
    std::vector<AnimationFrame*> copies;
    copies.reserve(a._duration);
    // The destructor deletes the frames, so two animations must not share pointers; each frame is
    // duplicated.
    for (unsigned int i = 0; i < a._duration; ++i) copies.push_back(new AnimationFrame(*a.getFrame(i)));
    for (AnimationFrame* f : _frames) delete f;
    _frames = copies;
    return *this;
}

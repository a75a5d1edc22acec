// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "Animation/AnimationFrame.h"

#include "Toolbox.h"

namespace {

// Makes a deep copy: each entry gets a rectangle of its own with the same values, so no two frames
// share one. Entries are dereferenced, so none may be null.
std::vector<SDL_Rect*> copyRects(const std::vector<SDL_Rect*>& rects) {
    std::vector<SDL_Rect*> copies;
    copies.reserve(rects.size());
    for (const SDL_Rect* r : rects) copies.push_back(createRect(r->x, r->y, r->w, r->h));
    return copies;
}

// Emptying the list after the deletes lets operator= refill it without keeping a dangling pointer.
void releaseRects(std::vector<SDL_Rect*>& rects) {
    for (SDL_Rect* r : rects) delete r;
    rects.clear();
}

// An empty list never intersects. Rectangles that only share an edge do not count either: a box at
// x 0 with width 50 misses one at x 50.
bool anyIntersects(const SDL_Rect* box, const std::vector<SDL_Rect*>& rects) {
    for (const SDL_Rect* r : rects)
        if (SDL_HasIntersection(box, r) == SDL_TRUE) return true;
    return false;
}

// Compares by position in the list, so the same rectangles in another order differ. Both lists
// must have equal length, because b is indexed up to the size of a.
bool sameValues(const std::vector<SDL_Rect*>& a, const std::vector<SDL_Rect*>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (SDL_RectEquals(a[i], b[i]) != SDL_TRUE) return false;
    return true;
}

}  // namespace

AnimationFrame::AnimationFrame(const Sprite& s, const std::vector<SDL_Rect*>& pHitBox,
                               const std::vector<SDL_Rect*>& aHitBox, const std::pair<int, int>& center)
    : _passiveHitbox(copyRects(pHitBox)), _activeHitbox(copyRects(aHitBox)), _center(center) {
    _sprite = s;
}

// The hitbox lists start empty, so the assignment finds nothing to release before it fills them.
AnimationFrame::AnimationFrame(const AnimationFrame& a) : _center(0, 0) { *this = a; }

AnimationFrame::~AnimationFrame() {
    releaseRects(_passiveHitbox);
    releaseRects(_activeHitbox);
}

bool AnimationFrame::collideA(const SDL_Rect* box) const { return anyIntersects(box, _activeHitbox); }

bool AnimationFrame::collideP(const SDL_Rect* box) const { return anyIntersects(box, _passiveHitbox); }

void AnimationFrame::translate(const std::pair<int, int>& pos) {
    // pos is a destination, not an offset: from centre (100, 200), pos (100, 201) moves everything
    // by (0, 1). The offset must be taken before _center changes.
    const int dx = pos.first - _center.first;
    const int dy = pos.second - _center.second;
    _center = pos;
    for (SDL_Rect* r : _passiveHitbox) r->x += dx, r->y += dy;
    for (SDL_Rect* r : _activeHitbox) r->x += dx, r->y += dy;
    // The picture goes where the body goes, or a pinned robot would be drawn where it is not.
    if (SDL_Rect* r = _sprite.getRect()) r->x += dx, r->y += dy;
}

AnimationFrame& AnimationFrame::operator=(const AnimationFrame& a) {
    _sprite = a._sprite;
    _center = a._center;
    // Both copies are made before anything is released, so assigning a frame to itself does not
    // read deleted rectangles.
    std::vector<SDL_Rect*> passive = copyRects(a._passiveHitbox);
    std::vector<SDL_Rect*> active = copyRects(a._activeHitbox);
    releaseRects(_passiveHitbox);
    releaseRects(_activeHitbox);
    _passiveHitbox = passive;
    _activeHitbox = active;
    return *this;
}

bool AnimationFrame::operator==(const AnimationFrame& a) const {
    // The sizes are compared before sameValues runs, which relies on them being equal.
    return _center == a._center && _sprite == a._sprite && _passiveHitbox.size() == a._passiveHitbox.size() &&
           _activeHitbox.size() == a._activeHitbox.size() && sameValues(_passiveHitbox, a._passiveHitbox) &&
           sameValues(_activeHitbox, a._activeHitbox);
}

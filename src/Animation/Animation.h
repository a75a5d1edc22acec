// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_ANIMATION_ANIMATION_H
#define TERVASK_ANIMATION_ANIMATION_H

#include <string>
#include <utility>
#include <vector>

#include "Animation/AnimationFrame.h"
#include "Collidable.h"
#include "Drawable.h"

// A named sequence of frames, owned, with a cursor that stops on the last frame.
// Drawing and collision answers are those of the current frame.
class Animation : public Drawable, public Collidable {
  public:
    // Takes over every frame.
    Animation(const std::string& name, std::vector<AnimationFrame*> frames);
    Animation(const Animation&) = delete;
    virtual ~Animation();

    // True while the current frame is not the last one.
    bool inProgress() const;
    // Returns the center of the frame current at the call, then moves on unless it is the last.
    const std::pair<int, int>& nextFrame();

    bool collideA(const SDL_Rect* box) const override;
    bool collideP(const SDL_Rect* box) const override;
    Sprite& sprite() override;
    const Sprite& sprite() const override;

    // Pins every frame at pos: the rest of the animation plays in place.
    void holdPos(const std::pair<int, int>& pos);

    const std::string& name() const { return _name; }
    // Null for an animation without frames.
    AnimationFrame* getFrame() const { return getFrame(_progress); }
    AnimationFrame* getFrame(unsigned int i) const { return i < _duration ? _frames[i] : nullptr; }
    unsigned int duration() const { return _duration; }
    // One-based: 1 on the first frame, duration() on the last.
    unsigned int progress() const { return _progress + 1; }

    Animation& operator=(const Animation& a);

  protected:
    std::string _name;
    std::vector<AnimationFrame*> _frames;
    unsigned int _duration;
    unsigned int _progress;
};

#endif

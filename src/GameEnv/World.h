// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_GAMEENV_WORLD_H
#define TERVASK_GAMEENV_WORLD_H

#include <string>
#include <vector>

#include "Drawable.h"
#include "GameEnv/Obstacle.h"
#include "gui/sprite.h"

// One level: a name, a background and its own copies of the obstacles, in drawing order.
// Drawing a world draws its background only.
class World : public Drawable {
  public:
    // Copies the background and every obstacle; the caller keeps its own.
    World(const std::string& name, const Sprite& background, const std::vector<Obstacle*>& obsList);
    virtual ~World();
    // Nothing copies a world into a new one; the generated copy would share the obstacles.
    World(const World&) = delete;
    World& operator=(const World& w);

    const std::string& name() const { return _worldName; }
    const std::vector<Obstacle*>& obstacles() const { return _obsList; }
    Sprite& sprite() override { return _background; }
    const Sprite& sprite() const override { return _background; }

  protected:
    std::string _worldName;
    std::vector<Obstacle*> _obsList;
    Sprite _background;
};

#endif

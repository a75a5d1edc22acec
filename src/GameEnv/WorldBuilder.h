// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_GAMEENV_WORLDBUILDER_H
#define TERVASK_GAMEENV_WORLDBUILDER_H

#include <SDL.h>

#include <map>
#include <string>
#include <utility>

#include "GameEnv/Obstacle.h"
#include "GameEnv/World.h"
#include "Toolbox.h"

// Loads the level pictures and builds levels from the layouts written in its code.
// It owns the textures, so it must outlive every world it builds; callers own the worlds.
class WorldBuilder {
  public:
    explicit WorldBuilder(SDL_Renderer* renderer);
    WorldBuilder(const WorldBuilder&) = delete;
    WorldBuilder& operator=(const WorldBuilder&) = delete;
    ~WorldBuilder();

    void addTexture(std::string name, std::string imgPath);
    Obstacle* createObstacle(SDL_Texture* texture, const std::pair<int, int>& Pos, int width,
                             int height) const;

    // The level the game plays.
    World* sky();
    // A smaller test layout.
    World* collisionTest();

    const std::map<std::string, SDL_Texture*>& textures() const { return _texture; }

    // One obstacle of a layout: its texture key and its box.
    struct Block {
        const char* key;
        int x, y, w, h;
    };

    // The tables themselves, for the tests and tools that check against them: the level pictures in
    // loading order, and each level's layout in drawing order.
    static Table<Picture> pictures();
    static Table<Block> skyLayout();
    static Table<Block> collisionTestLayout();

  protected:
    World* build(const Block* layout, size_t count);

    SDL_Renderer* _renderer;
    std::map<std::string, SDL_Texture*> _texture;
};

#endif

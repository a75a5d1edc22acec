// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "GameEnv/WorldBuilder.h"

#include <iterator>
#include <vector>

#include "Geometry.h"
#include "Toolbox.h"
#include "gui/sprite.h"

namespace {

using Block = WorldBuilder::Block;

constexpr Picture kTextures[] = {
    // key, picture file
    {"red_square", "images/red_square.png"},
    {"skyBack", "images/skyBackground.jpg"},
    {"logo", "images/Tervask.png"},
    {"nuage", "images/nuage.png"},
};

// clang-format off
constexpr Block kSky[] = {
    // key     x      y      w     h     (the box; drawn in this order, the picture stretched over it)
    {"nuage",  -30,  -10,   40, 730},  // left wall: its right 10 px show
    {"nuage", 1280,  -90,   40, 720},  // right wall, just outside the window
    {"nuage",  -90,  -90, 1280,  40},  // ceiling, above the window
    {"nuage",  -50,  700, 1380,  40},  // floor: its top 20 px show
    {"logo",   440,    0,  400, 100},
    {"nuage",  200,  250,  300,  60},  // upper left
    {"nuage",  780,  250,  300,  60},  // upper right
    {"nuage",   50,  520,  200,  60},  // lower left
    {"nuage",  880,  520,  200,  60},  // lower right
    {"nuage",  440,  420,  400, 100},  // large middle cloud
};
constexpr Block kCollisionTest[] = {
    // key         x    y    w    h
    {"nuage",        0, 450, 700,  40},
    {"logo",       540,   0, 200, 100},
    {"red_square", 300, 350, 100, 101},
    {"red_square", 200, 400, 100, 101},
    {"red_square", 350, 250, 100, 101},
};
// clang-format on

}  // namespace

WorldBuilder::WorldBuilder(SDL_Renderer* renderer) : _renderer(renderer) {
    for (const auto& t : kTextures) addTexture(t.key, t.file);
}

Table<Picture> WorldBuilder::pictures() { return {kTextures, std::size(kTextures)}; }
Table<WorldBuilder::Block> WorldBuilder::skyLayout() { return {kSky, std::size(kSky)}; }
Table<WorldBuilder::Block> WorldBuilder::collisionTestLayout() {
    return {kCollisionTest, std::size(kCollisionTest)};
}

WorldBuilder::~WorldBuilder() {
    for (auto& entry : _texture) SDL_DestroyTexture(entry.second);
}

void WorldBuilder::addTexture(std::string name, std::string imgPath) {
    loadTexture(_texture, _renderer, "WorldBuilder", name, imgPath);
}

Obstacle* WorldBuilder::createObstacle(SDL_Texture* texture, const std::pair<int, int>& Pos, int width,
                                       int height) const {
    Sprite picture(createRect(Pos.first, Pos.second, width, height), texture);
    return new Obstacle(picture, createRect(Pos.first, Pos.second, width, height));
}

World* WorldBuilder::build(const Block* layout, size_t count) {
    const Sprite background(createRect(0, 0, kWindowWidth, kWindowHeight), _texture["skyBack"]);
    std::vector<Obstacle*> obstacles;
    for (size_t i = 0; i < count; ++i) {
        const Block& b = layout[i];
        obstacles.push_back(createObstacle(_texture[b.key], {b.x, b.y}, b.w, b.h));
    }
    World* world = new World("Sky World", background, obstacles);
    for (Obstacle* o : obstacles) delete o;
    return world;
}

World* WorldBuilder::sky() { return build(kSky, std::size(kSky)); }

World* WorldBuilder::collisionTest() { return build(kCollisionTest, std::size(kCollisionTest)); }

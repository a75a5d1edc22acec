// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_BENCH_BARE_SCENE_H
#define TERVASK_BENCH_BARE_SCENE_H

// The floor the game is measured against: plain SDL that loads every picture of the game once and
// makes exactly the draws of one game frame on the sky level (background, every obstacle, two
// robots), with none of the game around it. Kept apart from the game's code on purpose: it must cost
// only what SDL and the renderer cost. So it writes the pictures and the level out again, and
// tests/test_bare_scene.cpp holds them to the game's tables.

#include <SDL.h>
#include <SDL_image.h>

#include <iterator>

namespace bare {

// Every picture the game loads, each decoded once.
constexpr const char* kPictures[] = {
    "images/red_square.png",
    "images/skyBackground.jpg",
    "images/Tervask.png",
    "images/nuage.png",
    "images/Robot/robot_stand.png",
    "images/Robot/robot_right.png",
    "images/Robot/robot_right2.png",
    "images/Robot/robot_left.png",
    "images/Robot/robot_left2.png",
    "images/Robot/robot_jump.png",
    "images/Robot/robot_jump_right.png",
    "images/Robot/robot_jump_right2.png",
    "images/Robot/robot_jump_left.png",
    "images/Robot/robot_jump_left2.png",
    "images/Robot/robot_crouch.png",
    "images/Robot/robot_attack_left.png",
    "images/Robot/robot_attack_left2.png",
    "images/Robot/robot_attack_right.png",
    "images/Robot/robot_attack_right2.png",
};
constexpr int kPictureCount = static_cast<int>(std::size(kPictures));

// The index of a picture in kPictures, found by its file so that inserting a picture moves nothing;
// -1 when it is not there, which the static_asserts below turn into a build error.
constexpr int pictureIndex(const char* file) {
    for (int i = 0; i < kPictureCount; ++i) {
        const char* a = kPictures[i];
        const char* b = file;
        while (*a && *a == *b) ++a, ++b;
        if (*a == *b) return i;
    }
    return -1;
}
constexpr int kBackground = pictureIndex("images/skyBackground.jpg");
constexpr int kLogo = pictureIndex("images/Tervask.png");
constexpr int kCloud = pictureIndex("images/nuage.png");
constexpr int kRobot = pictureIndex("images/Robot/robot_stand.png");       // standing
constexpr int kSecondRobot = pictureIndex("images/Robot/robot_left.png");  // walking left
static_assert(kBackground >= 0 && kLogo >= 0 && kCloud >= 0 && kRobot >= 0 && kSecondRobot >= 0,
              "every picture the scene draws is in kPictures");

// The sky level's obstacles, in the game's drawing order: {picture, x, y, w, h}.
constexpr int kObstacles[][5] = {
    {kCloud, -30, -10, 40, 730},  {kCloud, 1280, -90, 40, 720}, {kCloud, -90, -90, 1280, 40},
    {kCloud, -50, 700, 1380, 40}, {kLogo, 440, 0, 400, 100},    {kCloud, 200, 250, 300, 60},
    {kCloud, 780, 250, 300, 60},  {kCloud, 50, 520, 200, 60},   {kCloud, 880, 520, 200, 60},
    {kCloud, 440, 420, 400, 100},
};

// What the display does before anything is loaded: video, window, accelerated renderer, white, images.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    bool open(const char* title) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return false;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                  SDL_WINDOW_SHOWN);
        if (!window) return false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) return false;
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
        return true;
    }
    void close() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
    }
};

class Scene {
  public:
    explicit Scene(SDL_Renderer* renderer) : _renderer(renderer) {
        for (int i = 0; i < kPictureCount; ++i) {
            SDL_Surface* surface = IMG_Load(kPictures[i]);
            _textures[i] = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
            SDL_FreeSurface(surface);
        }
        // The second robot wears the game's tint (a colour multiply), so its copy costs what the game's does.
        if (_textures[kSecondRobot]) SDL_SetTextureColorMod(_textures[kSecondRobot], 255, 140, 90);
    }
    ~Scene() {
        for (SDL_Texture* t : _textures) SDL_DestroyTexture(t);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool complete() const {
        for (const SDL_Texture* t : _textures)
            if (!t) return false;
        return true;
    }

    // The draws of one game frame, then present.
    void frame() const {
        SDL_RenderClear(_renderer);
        const SDL_Rect background{0, 0, 1280, 720};
        SDL_RenderCopy(_renderer, _textures[kBackground], nullptr, &background);
        for (const auto& o : kObstacles) {
            const SDL_Rect box{o[1], o[2], o[3], o[4]};
            SDL_RenderCopy(_renderer, _textures[o[0]], nullptr, &box);
        }
        const SDL_Rect first{50, 420, 50, 100};
        const SDL_Rect second{1180, 600, 50, 100};
        SDL_RenderCopy(_renderer, _textures[kRobot], nullptr, &first);
        SDL_RenderCopy(_renderer, _textures[kSecondRobot], nullptr, &second);
        SDL_RenderPresent(_renderer);
    }

  private:
    SDL_Renderer* _renderer;
    SDL_Texture* _textures[kPictureCount] = {};
};

// Waits until the renderer has really drawn everything sent so far. On a window of a real display
// presenting does that; on the offscreen driver presenting is a no-op and the GL commands would pile
// up unexecuted (the process grows by about 0.2 MiB a frame), so the measured frames end with this,
// the game's and the floor's alike. Reading back one pixel is the portable way to force it.
inline void finish(SDL_Renderer* renderer) {
    const SDL_Rect pixel{0, 0, 1, 1};
    Uint32 value = 0;
    SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &value, sizeof value);
}

}  // namespace bare

#endif

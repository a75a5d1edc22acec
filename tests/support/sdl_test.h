// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TESTS_SUPPORT_SDL_TEST_H
#define TERVASK_TESTS_SUPPORT_SDL_TEST_H

// Helpers shared by the tests: a real renderer without the game and a temporary working directory
// holding only some of the game's pictures; with the key pusher and the capture of the game's lines.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/frame_output.h"
#include "support/keys.h"

namespace testsupport {

// A hidden 1280 x 720 window with an accelerated renderer, on whatever video driver the test runs with
// (the offscreen one under ctest). Independent of the game's own display.
class SdlRenderer {
  public:
    SdlRenderer() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ADD_FAILURE() << "SDL_Init: " << SDL_GetError();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        _window = SDL_CreateWindow("Tervask test", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        if (!_window) ADD_FAILURE() << "SDL_CreateWindow: " << SDL_GetError();
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
        if (!_renderer) ADD_FAILURE() << "SDL_CreateRenderer: " << SDL_GetError();
        SDL_SetRenderDrawColor(_renderer, 255, 255, 255, 255);
    }
    ~SdlRenderer() {
        SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* get() const { return _renderer; }
    SDL_Window* window() const { return _window; }

  private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

// A 1 x 1 texture of one opaque colour; the caller destroys it.
inline SDL_Texture* solidTexture(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint8 pixel[4] = {r, g, b, 255};
    if (t) SDL_UpdateTexture(t, nullptr, pixel, 4);
    return t;
}

// Writes at path a picture one pixel wider than the widest texture renderer can make, and one pixel
// tall: a tiny file that decodes but can never become a texture. False when the renderer names no limit
// or the file could not be written.
inline bool writeTooWidePicture(SDL_Renderer* renderer, const std::filesystem::path& path) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.max_texture_width <= 0) return false;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, info.max_texture_width + 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 160, 220, 255));
    const bool written = IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return written;
}

// SDL's own reason for making no texture of the picture at path, which must decode; empty if a texture
// could be made after all.
inline std::string textureRefusal(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        ADD_FAILURE() << path << " does not decode: " << SDL_GetError();
        return "";
    }
    SDL_ClearError();
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    const std::string reason = t ? "" : SDL_GetError();
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
    return reason;
}

// Whether SDL counts its outstanding allocations (SDL_GetNumAllocations), which tests read to see a
// texture released. sdl2-compat over SDL3 keeps no count (-1): the test then says so and leaves that
// one assertion out; the rest of it stands.
inline bool allocationsCounted() {
    if (SDL_GetNumAllocations() >= 0) return true;
    std::cout << "[  NOTE    ] SDL keeps no allocation count here: the release of the texture is not checked"
              << std::endl;
    return false;
}

// Ends the test program (SIGALRM) if it is still alive after the given seconds, so that a test of
// something that must not wait fails instead of hanging.
class Watchdog {
  public:
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

// The repository root: where the game's pictures are.
inline std::filesystem::path sourceDir() {
    const char* dir = std::getenv("TERVASK_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// Moves the working directory into a fresh temporary folder holding a copy of images/ without the
// listed files (paths relative to the repository root, such as "images/Robot/robot_crouch.png"), and
// back again when it goes.
class TempWorkDir {
  public:
    explicit TempWorkDir(const std::vector<std::string>& without = {})
        : _previous(std::filesystem::current_path()) {
        namespace fs = std::filesystem;
        std::string templ = (fs::temp_directory_path() / "tervask-test-XXXXXX").string();
        _dir = mkdtemp(templ.data());
        fs::copy(sourceDir() / "images", _dir / "images", fs::copy_options::recursive);
        for (const std::string& file : without) fs::remove(_dir / file);
        fs::current_path(_dir);
    }
    ~TempWorkDir() {
        std::filesystem::current_path(_previous);
        std::filesystem::remove_all(_dir);
    }
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::filesystem::path& path() const { return _dir; }

  private:
    std::filesystem::path _previous;
    std::filesystem::path _dir;
};

}  // namespace testsupport

#endif

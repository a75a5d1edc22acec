// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_GUI_DISPLAY_H
#define TERVASK_GUI_DISPLAY_H

#include <SDL.h>

class Drawable;

// The program's only window and renderer. Built before the game, destroyed after it.
class Display {
  public:
    static Display& Instance() { return _instance; }

    // Copies the whole texture of d's sprite onto the sprite's rectangle.
    void draw(Drawable* d) const;

    SDL_Window* getWindow() const { return _window; }
    SDL_Renderer* getRenderer() const { return _renderer; }

  private:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display& d);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;

    static Display _instance;
};

#endif

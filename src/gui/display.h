// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_GUI_DISPLAY_H
#define TERVASK_GUI_DISPLAY_H

#include <SDL.h>

#include <streambuf>

#include "LineWriter.h"

class Drawable;

// The program's only window and renderer. Built before the game, destroyed after it. While it lives,
// std::cout writes the game's lines through its line writer.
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
    LineWriter _lines{1};                   // standard output
    std::streambuf* _coutBuffer = nullptr;  // what std::cout wrote through before

    static Display _instance;
};

#endif

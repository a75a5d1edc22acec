// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "gui/display.h"

#include <SDL_image.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "Drawable.h"
#include "Geometry.h"
#include "Toolbox.h"

namespace {

// A launcher may start the game with standard input, output or error closed. The display connection
// that SDL_Init opens would then take the free descriptor, and the game's own lines (and those of any
// library writing to standard error) would go into the X or Wayland connection and hang it. Each
// closed one is opened on /dev/null instead: the lines go nowhere, as they would into a closed stream.
// Done in ascending order, so that the lowest free descriptor is always the one being filled.
void keepStandardStreamsOpen() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", O_RDWR);
        if (opened > fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

// SDL names the drivers it could not start, in the same words whatever was missing. What the game
// found of a desktop says which: the variables that point SDL at one, with their values.
std::string desktopLine() {
    std::string found;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = SDL_getenv(name);
        if (!value) continue;
        found += (found.empty() ? "" : ", ") + std::string(name) + "=\"" + value + "\"";
    }
    if (found.empty()) found = "none of DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER is set";
    return "Desktop : " + found;
}

}  // namespace

Display::Display() {
    keepStandardStreamsOpen();
    // A reader of the game's lines that goes away must not end the game: the lines are lost, the game
    // plays on. Nor may a reader that stalls hold up a frame: the line writer sees to that.
    signal(SIGPIPE, SIG_IGN);
    _coutBuffer = std::cout.rdbuf(&_lines);
    // Left to itself SDL falls back on drivers that show nothing (offscreen, dummy), and the game would
    // run unseen where no desktop is. Offered only the drivers that show a window to a person, SDL_Init
    // fails there instead. A driver the user chose stays theirs. An empty variable in the environment
    // would still win over a plain hint, hence the override.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::cout << "SDL n'a pas pu etre initialise. Erreur SDL : " << SDL_GetError() << std::endl;
        std::cout << desktopLine() << std::endl;
        return;
    }
    if (!SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"))
        std::cout << "Attention : le filtrage des textures n'est pas lineaire" << std::endl;

    _window = SDL_CreateWindow("Tervask", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowWidth,
                               kWindowHeight, SDL_WINDOW_SHOWN);
    if (!_window) {
        std::cout << "La fenetre n'a pas pu etre cree. Erreur SDL : " << SDL_GetError() << std::endl;
        return;
    }
    // The same picture as the desktop icon. Optional: without it the window keeps the system's icon.
    if (SDL_Surface* icon = loadPicture("images/tervask-icon-48.png")) {
        SDL_SetWindowIcon(_window, icon);
        SDL_FreeSurface(icon);
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_renderer) {
        std::cout << "Le renderer n'a pas pu etre cree. Erreur SDL : " << SDL_GetError() << std::endl;
        return;
    }
    SDL_SetRenderDrawColor(_renderer, 255, 255, 255, 255);

    const int formats = IMG_INIT_JPG | IMG_INIT_PNG;
    if ((IMG_Init(formats) & formats) == 0)
        std::cout << "SDL_image n'a pas pu etre initialiser. Erreur SDL_image :  " << SDL_GetError()
                  << std::endl;
}

Display::~Display() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    _renderer = nullptr;
    _window = nullptr;
    IMG_Quit();
    SDL_Quit();
    std::cout.rdbuf(_coutBuffer);
}

Display& Display::operator=(const Display& d) {
    _window = d._window;
    _renderer = d._renderer;
    return *this;
}

void Display::draw(Drawable* d) const {
    const Sprite& s = d->sprite();
    SDL_RenderCopy(_renderer, s.getTexture(), nullptr, s.getRect());
}

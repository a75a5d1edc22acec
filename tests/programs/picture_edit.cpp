// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Spoils a PNG picture in place, for the checks that must refuse a stale picture and let through one
// that another renderer's filtering would give. With SDL and SDL_image alone, the libraries the game
// links, so that the checks need no picture tool beyond the build's own.
//   picture_edit FILE fill X Y W H      paints that rectangle pure green
//   picture_edit FILE darken PERCENT    takes PERCENT of full scale off every colour channel

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string how = argc > 2 ? argv[2] : "";
    if (!((how == "fill" && argc == 7) || (how == "darken" && argc == 4))) {
        std::cerr << "usage: " << argv[0] << " FILE fill X Y W H | FILE darken PERCENT" << std::endl;
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::cerr << argv[1] << ": " << SDL_GetError() << std::endl;
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        std::cerr << argv[1] << ": " << SDL_GetError() << std::endl;
        return 1;
    }
    if (how == "fill") {
        const SDL_Rect r{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    } else {
        const int off = std::atoi(argv[3]) * 255 / 100;
        for (int y = 0; y < s->h; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
                auto darker = [off](Uint8 c) { return static_cast<Uint8>(std::max(0, c - off)); };
                row[x] = SDL_MapRGBA(s->format, darker(r), darker(g), darker(b), a);
            }
        }
    }
    const int saved = IMG_SavePNG(s, argv[1]);
    if (saved != 0) std::cerr << argv[1] << ": " << SDL_GetError() << std::endl;
    SDL_FreeSurface(s);
    IMG_Quit();
    return saved == 0 ? 0 : 1;
}

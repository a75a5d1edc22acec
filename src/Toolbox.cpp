// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "Toolbox.h"

#include <SDL_image.h>

#include <iostream>

SDL_Rect* createRect(int x, int y, int w, int h) { return new SDL_Rect{x, y, w, h}; }

std::ostream& operator<<(std::ostream& os, const SDL_Rect& r) {
    return os << r.x << '/' << r.y << " - " << r.w << '/' << r.h;
}

void loadTexture(std::map<std::string, SDL_Texture*>& textures, SDL_Renderer* renderer,
                 const std::string& owner, const std::string& name, const std::string& imgPath) {
    SDL_Texture*& slot = textures[name];
    if (slot) SDL_DestroyTexture(slot);  // a key loaded again gives up its former picture
    SDL_Surface* surface = IMG_Load(imgPath.c_str());
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    // A picture that decodes but cannot become a texture (larger than the renderer allows, say) is
    // missing from the screen just the same, so it is reported the same way. Without any renderer the
    // display has already said why nothing can be shown.
    if (!surface || (!texture && renderer))
        std::cout << owner << " : Surface " << name << " non chargee. Erreur :" << SDL_GetError()
                  << std::endl;
    SDL_FreeSurface(surface);
    slot = texture;
}

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "Toolbox.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>

SDL_Rect* createRect(int x, int y, int w, int h) { return new SDL_Rect{x, y, w, h}; }

std::ostream& operator<<(std::ostream& os, const SDL_Rect& r) {
    return os << r.x << '/' << r.y << " - " << r.w << '/' << r.h;
}

SDL_Surface* loadPicture(const std::string& path) {
    // Opening a FIFO for reading waits for a writer, and reading a device may never end: the path is
    // opened without waiting, and what that opening names is checked and then read, so the file read is
    // the file checked. A path that cannot be opened at all is left to IMG_Load, whose report of it is
    // then SDL's own, as it has always been.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return IMG_Load(path.c_str());
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        SDL_SetError("Couldn't open %s: not a regular file", path.c_str());
        return nullptr;
    }
    FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        SDL_SetError("Couldn't open %s", path.c_str());
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromFP(file, SDL_TRUE);
    if (!source) {
        std::fclose(file);
        return nullptr;
    }
    // The file name's extension tells SDL_image the formats it cannot recognise by their first bytes.
    const char* dot = std::strrchr(path.c_str(), '.');
    return IMG_LoadTyped_RW(source, 1, dot ? dot + 1 : nullptr);
}

void loadTexture(std::map<std::string, SDL_Texture*>& textures, SDL_Renderer* renderer,
                 const std::string& owner, const std::string& name, const std::string& imgPath) {
    SDL_Texture*& slot = textures[name];
    if (slot) SDL_DestroyTexture(slot);  // a key loaded again gives up its former picture
    SDL_Surface* surface = loadPicture(imgPath);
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

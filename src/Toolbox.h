// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_TOOLBOX_H
#define TERVASK_TOOLBOX_H

#include <SDL.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <string>

// A picture a builder loads: the key its layouts and frame tables name it by, and its file.
struct Picture {
    const char* key;
    const char* file;
};

// A fixed table as seen from outside the file that holds it: its rows, in order. The tests, tools and
// the benchmark's checks read the tables through these views instead of keeping copies of them.
template <class Row>
struct Table {
    const Row* rows;
    size_t count;

    const Row* begin() const { return rows; }
    const Row* end() const { return rows + count; }
    size_t size() const { return count; }
    const Row& operator[](size_t i) const { return rows[i]; }
};

// The one place where the game allocates rectangles; the caller owns the result.
SDL_Rect* createRect(int x, int y, int w, int h);

// Writes "x/y - w/h", nothing more.
std::ostream& operator<<(std::ostream& os, const SDL_Rect& r);

// The picture file at path as a surface, read as IMG_Load reads it, or null with SDL's error set. A
// path that names no regular file (a FIFO, a folder, a device) is refused at once, without waiting on it.
SDL_Surface* loadPicture(const std::string& path);

// Loads a picture into textures[name], a texture for renderer, releasing the texture that key held. A
// picture that cannot be read, or cannot become a texture for a renderer, is reported on standard output
// in the name of its owner and leaves a null texture. Without any renderer every picture leaves a null
// texture but only an unreadable one is reported: the display has already said why nothing is shown.
void loadTexture(std::map<std::string, SDL_Texture*>& textures, SDL_Renderer* renderer,
                 const std::string& owner, const std::string& name, const std::string& imgPath);

#endif

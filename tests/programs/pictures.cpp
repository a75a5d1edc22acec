// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Prints every picture the game loads, one line each, from the builders' own tables:
//   OWNER KEY FILE     (FILE relative to images/, OWNER the builder that loads it)
// so that the end-to-end checks walk the game's list instead of a copy of it.
#include <cstdio>
#include <cstring>

#include "Animation/AnimationBuilder.h"
#include "GameEnv/WorldBuilder.h"
#include "Toolbox.h"

namespace {

void print(const char* owner, const Table<Picture>& pictures) {
    const char prefix[] = "images/";
    for (const Picture& p : pictures) {
        const char* file = p.file;
        if (std::strncmp(file, prefix, sizeof prefix - 1) == 0) file += sizeof prefix - 1;
        std::printf("%s %s %s\n", owner, p.key, file);
    }
}

}  // namespace

int main() {
    print("WorldBuilder", WorldBuilder::pictures());
    print("AnimationBuilder", AnimationBuilder::pictures());
    return 0;
}

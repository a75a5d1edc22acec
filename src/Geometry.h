// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#ifndef TERVASK_GEOMETRY_H
#define TERVASK_GEOMETRY_H

// The sizes the whole game is drawn and played at, in window pixels.

// The one window, and the level's background that fills it.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// A player's nominal box. A player's position, and the "centre" of each of its animation frames, is the
// top-left corner of this box, not its middle.
constexpr int kPlayerWidth = 50;
constexpr int kPlayerHeight = 100;

#endif

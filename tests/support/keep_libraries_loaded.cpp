// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Linked into every test program and tools/map_numbers.cpp. SDL loads the GL drivers when a window
// needs them and unloads them when it quits; the drivers' one-time allocations would then be reported
// by LeakSanitizer as leaks of a library that is gone, which no suppression can name. Keeping every
// library loaded until the program exits lets the suppressions match, while the game's own leaks are
// still reported.
extern "C" int dlclose(void*) { return 0; }

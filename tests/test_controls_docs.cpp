// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The controls as the README and the manual page tell them are the default key bindings: every key a
// table names is bound, for its player, to its row's command, and every binding of a player is in the
// table. Keys are read by SDL's own key names ("Q", "Space", "Keypad Enter", "Left"), so the tables
// can be checked against the bindings without a copy of them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Command/InputMap.h"

namespace {

// The command each row of the tables stands for.
const std::map<std::string, std::string> kActions = {
    {"Walk left", "LeftCommand"}, {"Walk right", "RightCommand"}, {"Jump", "JumpCommand"},
    {"Crouch", "DownCommand"},    {"Attack", "AttackCommand"},
};
// A row that names a combination of other rows' keys: "<jump key> with <walk key> or <walk key>".
const char* const kSideways = "Jump sideways";

std::string readFile(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(in) << "cannot read " << path;
    return text.str();
}

std::string trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> split(const std::string& s, const std::string& by) {
    std::vector<std::string> parts;
    size_t from = 0, at = 0;
    while ((at = s.find(by, from)) != std::string::npos) {
        parts.push_back(s.substr(from, at - from));
        from = at + by.size();
    }
    parts.push_back(s.substr(from));
    return parts;
}

// A cell's key as SDL names it: "`Q`" is Q, "Keypad `0`" is Keypad 0, "Left arrow" is Left.
SDL_Keycode keyOf(std::string cell) {
    std::string name;
    for (char c : trim(cell))
        if (c != '`') name += c;
    const std::string arrow = " arrow";
    if (name.size() > arrow.size() && name.compare(name.size() - arrow.size(), arrow.size(), arrow) == 0)
        name.erase(name.size() - arrow.size());
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    EXPECT_NE(key, SDLK_UNKNOWN) << "no key is called \"" << name << "\"";
    return key;
}

// One table: action, Player 1's cell, Player 2's cell, without the header row.
using Rows = std::vector<std::vector<std::string>>;

Rows readmeTable(const std::string& text) {
    Rows rows;
    std::istringstream in(text.substr(text.find("## Controls")));
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.rfind("|", 0) != 0) {
            if (!rows.empty() || !header) break;
            continue;
        }
        if (line.find("---") != std::string::npos) continue;
        std::vector<std::string> cells = split(line.substr(1, line.size() - 2), "|");
        for (std::string& c : cells) c = trim(c);
        if (header) {
            header = false;
            continue;
        }
        rows.push_back(cells);
    }
    return rows;
}

Rows manTable(const std::string& text) {
    Rows rows;
    std::istringstream in(text.substr(text.find(".SH CONTROLS")));
    std::string line;
    bool inside = false, format = false, header = true;
    while (std::getline(in, line)) {
        if (line == ".TS") {
            inside = format = true;
            continue;
        }
        if (line == ".TE") break;
        if (!inside || line == "_") continue;
        if (format) {  // the column layout line, "l l l."
            format = false;
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        rows.push_back(split(line, "\t"));
    }
    return rows;
}

// The manual's text as it reads: requests like ".B Escape" become their words, unbreakable spaces
// plain ones.
std::string manWords(const std::string& text) {
    std::string words;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        for (const char* request : {".B ", ".BR ", ".I "})
            if (line.rfind(request, 0) == 0) line = line.substr(std::string(request).size());
        words += line + " ";
    }
    std::string plain;
    for (size_t i = 0; i < words.size(); ++i)
        if (!(words[i] == '\\' && i + 1 < words.size() && words[i + 1] == ' ')) plain += words[i];
    return plain;
}

class ControlsDocs : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    // Checks one document's table against the bindings of both players.
    void expectTable(const char* document, const Rows& rows) {
        SCOPED_TRACE(document);
        const std::map<int, Command*>* maps[] = {&_bindings.P1Map(), &_bindings.P2Map()};
        std::set<int> named[2];
        ASSERT_FALSE(rows.empty()) << "no controls table";
        for (const std::vector<std::string>& row : rows) {
            ASSERT_EQ(row.size(), 3u) << "a row of three cells: " << row[0];
            const std::string& action = row[0];
            for (int p = 0; p < 2; ++p) {
                SCOPED_TRACE(action + ", Player " + std::to_string(p + 1) + ": " + row[p + 1]);
                const std::map<int, Command*>& map = *maps[p];
                auto expectBound = [&](SDL_Keycode key, const std::string& command) {
                    const auto it = map.find(key);
                    ASSERT_TRUE(it != map.end()) << SDL_GetKeyName(key) << " is bound to nothing";
                    EXPECT_EQ(it->second->name(), command) << SDL_GetKeyName(key);
                    EXPECT_EQ(it->second->target(), p + 1);
                };
                if (action == kSideways) {
                    const std::vector<std::string> jumpAndWalks = split(row[p + 1], " with ");
                    ASSERT_EQ(jumpAndWalks.size(), 2u);
                    expectBound(keyOf(jumpAndWalks[0]), "JumpCommand");
                    const std::vector<std::string> walks = split(jumpAndWalks[1], " or ");
                    if (walks.size() == 2) {
                        expectBound(keyOf(walks[0]), "LeftCommand");
                        expectBound(keyOf(walks[1]), "RightCommand");
                    } else {
                        // "with an arrow": the walk keys of that player are its arrows.
                        EXPECT_EQ(jumpAndWalks[1], "an arrow");
                        for (const auto& [key, command] : map) {
                            if (command->name() == "LeftCommand" || command->name() == "RightCommand") {
                                EXPECT_TRUE(key == SDLK_LEFT || key == SDLK_RIGHT) << SDL_GetKeyName(key);
                            }
                        }
                    }
                    continue;
                }
                const auto command = kActions.find(action);
                ASSERT_NE(command, kActions.end()) << "a row the test does not know";
                const SDL_Keycode key = keyOf(row[p + 1]);
                expectBound(key, command->second);
                named[p].insert(key);
            }
        }
        // And the other way round: every key of a player is in the table, but the fall keys, which
        // the game presses itself.
        for (int p = 0; p < 2; ++p) {
            for (const auto& entry : *maps[p]) {
                if (entry.first == kFallKeys[p]) continue;
                EXPECT_EQ(named[p].count(entry.first), 1u)
                    << SDL_GetKeyName(entry.first) << " (" << entry.second->name() << ") of Player " << p + 1
                    << " is missing from the table";
            }
        }
    }

    // The game's own keys and the fall keys, as the text around the table says them.
    void expectText(const char* document, const std::string& text, const char* quote) {
        SCOPED_TRACE(document);
        for (const auto& [key, command] : _bindings.GMap()) {
            ASSERT_EQ(command->name(), "ExitCommand");
            const std::string said = quote + std::string(SDL_GetKeyName(key)) + quote;
            EXPECT_NE(text.find(said + " or closing the window ends the game"), std::string::npos) << said;
        }
        for (int p = 0; p < 2; ++p) {
            const std::string said = quote + std::string(SDL_GetKeyName(kFallKeys[p])) + quote +
                                     " for Player " + std::to_string(p + 1);
            EXPECT_NE(text.find(said), std::string::npos) << said;
        }
    }

    InputMap _bindings;
};

TEST_F(ControlsDocs, TheReadmesTableIsTheDefaultBindings) {
    const std::string text = readFile("README.md");
    ASSERT_FALSE(text.empty());
    expectTable("README.md", readmeTable(text));
    expectText("README.md", text, "`");
}

TEST_F(ControlsDocs, TheManualPagesTableIsTheDefaultBindings) {
    const std::string text = readFile("packaging/tervask.6.in");
    ASSERT_FALSE(text.empty());
    expectTable("packaging/tervask.6.in", manTable(text));
    expectText("packaging/tervask.6.in", manWords(text), "");
}

}  // namespace

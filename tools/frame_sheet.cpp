// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// The frame-data sheet: draws every animation of the robot's builder frame by frame, picture, body boxes,
// attack boxes and anchor, into <dir>/animations.png, and writes their frame data into <dir>/frame-data.md,
// all from the builder's real frame tables and the player's real rules. With --check it writes nothing
// and says whether the files in <dir> are still what today's tables make.
//
// Usage, from the repository root (the pictures are found there, as the game finds them):
//   tervask_frame_sheet [--check] [dir]        dir: docs by default
//
// It draws with SDL's software renderer onto a surface of its own: no video driver, no window, and the
// same pixels on every machine with the same SDL.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Animation/Animation.h"
#include "Animation/AnimationBuilder.h"
#include "Animation/AnimationFrame.h"
#include "GameEnv/Player.h"
#include "Geometry.h"
#include "text_file.h"

namespace {

using Pos = std::pair<int, int>;

// What the sheet knows of each animation beyond its frame table, by the name of its recipe: the player's
// actions that start it from a finished animation (for the pass count and the side-jump probe), the box
// constants of AnimationBuilder.cpp its rows use besides kStandard and kNone, and the tests written
// for it. The sheet walks the builder's own list (AnimationBuilder::recipes()); an animation missing
// here fails the run, and so does a constant or a test that is no longer in the tree.
const char* const kEveryAnimationsTests =
    "`AnimationBuilderTest.ItsListOfAnimationsIsWhatItsOperationsMake` (`kOperations`, "
    "`tests/test_animation_builder.cpp`), "
    "`PlayerActions.EachActionReplacesTheAnimationOnlyAsTheRulesAllow` (`tests/test_player.cpp`)";
const struct {
    const char* name;
    std::function<void(Player&)> enter;
    std::vector<const char*> boxes;
    std::vector<const char*> tests;
} kAnimations[] = {
    // recipe name, player actions that start it, its box constants, its tests in tests/*.cpp
    {"Stand", [](Player& p) { p.stand(); }, {}, {"ResetSendsPlayersBackToTheirStarts"}},
    {"Right Move",
     [](Player& p) { p.moveRight(); },
     {},
     {"WalkingOffACloudEdgeFallsToTheFloor", "KeysTogether",
      "PositionIsThePreviousFramesAnchorUntilTheLastFrame", "StandTakesItsPositionBeforeReleasingAnything"}},
    {"Left Move", [](Player& p) { p.moveLeft(); }, {}, {"KeysTogether"}},
    {"Jump", [](Player& p) { p.jump(); }, {}, {"AMoveTurnsAJumpSidewaysOnlyInItsFirstFrame", "KeysTogether"}},
    {"Right Jump",
     [](Player& p) { p.jump(), p.moveRight(); },
     {},
     {"AMoveTurnsAJumpSidewaysOnlyInItsFirstFrame", "KeysTogether"}},
    {"Left Jump",
     [](Player& p) { p.jump(), p.moveLeft(); },
     {},
     {"AMoveTurnsAJumpSidewaysOnlyInItsFirstFrame", "JumpingLeftIntoTheLeftWallStaysInTheLevel"}},
    {"Crouch",
     [](Player& p) { p.crouch(); },
     {"kCrouchBody"},
     {"AHeldActionKeyPostponesTheFall", "KeysTogether"}},
    {"Fall",
     [](Player& p) { p.fall(); },
     {},
     {"BothRobotsFallFromTheirStartsAndComeToRest", "WalkingOffACloudEdgeFallsToTheFloor"}},
    {"Attack Right",
     [](Player& p) { p.moveRight(), p.stand(), p.attack(); },
     {"kRightReach1", "kRightReach2"},
     {"AnAttackHitsABodyJustInsideItsReachAndMissesOneJustOutside",
      "AttacksCollideExactlyWhenBothReachesOverlap",
      "HoldPosPinsTheRestOfTheAnimationPictureAndHitboxesAlike", "AttacksThatMeetPushBothRobotsApart",
      "AHitSendsTheVictimBackToItsStart", "AHeldActionKeyPostponesTheFall", "KeysTogether"}},
    {"Attack Left",
     [](Player& p) { p.moveLeft(), p.stand(), p.attack(); },
     {"kLeftReach1", "kLeftReach2"},
     {"AnAttackHitsABodyJustInsideItsReachAndMissesOneJustOutside",
      "AttacksCollideExactlyWhenBothReachesOverlap",
      "HoldPosPinsTheRestOfTheAnimationPictureAndHitboxesAlike", "AttacksThatMeetPushBothRobotsApart"}},
};

// The keys a player may add during an animation, as the actions they call.
const struct {
    const char* key;
    void (Player::*action)();
} kSideJumpKeys[] = {
    // key as the table names it, the action it calls
    {"jump", &Player::jump},
    {"right", &Player::moveRight},
    {"left", &Player::moveLeft},
};

// The sheet's entry for a recipe of the builder; null, after saying so, when there is none.
const auto* entryFor(const std::string& name, bool& ok) {
    for (const auto& e : kAnimations)
        if (name == e.name) return &e;
    std::cerr << "frame sheet: the builder's animation \"" << name << "\" has no row in kAnimations of "
              << "tools/frame_sheet.cpp (how a player starts it, its box constants, its tests)" << std::endl;
    ok = false;
    return static_cast<decltype(&kAnimations[0])>(nullptr);
}

// Every entry of kAnimations is one of the builder's animations, and every constant and test it names
// is still in the tree.
void checkEntries(bool& ok) {
    std::string builderSource, testSources, text;
    readFile("src/Animation/AnimationBuilder.cpp", builderSource);
    for (const char* file : {"tests/test_animation_builder.cpp", "tests/test_player.cpp",
                             "tests/test_game_rules.cpp", "tests/test_random_play.cpp"})
        if (readFile(file, text)) testSources += text;
    for (const auto& e : kAnimations) {
        bool known = false;
        for (const AnimationBuilder::Recipe* r : AnimationBuilder::recipes())
            known = known || e.name == std::string(r->name);
        if (!known) {
            std::cerr << "frame sheet: kAnimations names \"" << e.name
                      << "\", which the builder does not make" << std::endl;
            ok = false;
        }
        std::vector<std::string> constants(e.boxes.begin(), e.boxes.end());
        std::string table = "k";
        for (const char* c = e.name; *c; ++c)
            if (*c != ' ') table += *c;
        constants.push_back(table + "Rows");
        for (const std::string& c : constants)
            if (builderSource.find(" " + c + "[]") == std::string::npos &&
                builderSource.find(" " + c + "{") == std::string::npos) {
                std::cerr << "frame sheet: no constant " << c
                          << " in src/Animation/AnimationBuilder.cpp, which "
                          << "kAnimations of tools/frame_sheet.cpp names for \"" << e.name << "\""
                          << std::endl;
                ok = false;
            }
        for (const char* t : e.tests)
            if (testSources.find(std::string(t) + ")") == std::string::npos &&
                testSources.find(std::string(t) + ",") == std::string::npos) {
                std::cerr << "frame sheet: no test " << t << " in tests/, which kAnimations of "
                          << "tools/frame_sheet.cpp names for \"" << e.name << "\"" << std::endl;
                ok = false;
            }
    }
}

struct Colour {
    Uint8 r, g, b, a;
};
constexpr Colour kPaper{255, 255, 255, 255};
constexpr Colour kInk{30, 30, 30, 255};
constexpr Colour kGrid{200, 200, 200, 255};
constexpr Colour kGround{120, 120, 120, 255};
constexpr Colour kBody{0, 90, 255, 255};
constexpr Colour kAttackFill{230, 0, 0, 80};
constexpr Colour kAttackEdge{230, 0, 0, 255};
constexpr Colour kAnchor{200, 0, 200, 255};

// The layout, in pixels. Pictures and boxes are drawn at the game's own size; only the lettering is
// doubled. Each cell puts the frame's anchor at the same place, so that the boxes of every frame are
// read from the robot; the start height is drawn as a line, the sideways offset is written.
constexpr int kMargin = 12;
constexpr int kCellWidth = 150;
constexpr int kAnchorInCell = 60;  // room for the longest reach on either side
constexpr int kTitleHeight = 40;
constexpr int kNameHeight = 28;
constexpr int kNumberHeight = 22;
constexpr int kFooterHeight = 24;
constexpr int kPad = 6;
constexpr int kFontScale = 2;

// A 5 x 7 bitmap font for the labels: SDL draws no text, and a font library would be one more
// dependency for a few capitals and digits.
const struct Glyph {
    char c;
    const char* rows[7];
} kFont[] = {
    // character, seven rows of five pixels, top first
    {' ', {"00000", "00000", "00000", "00000", "00000", "00000", "00000"}},
    {'+', {"00000", "00100", "00100", "11111", "00100", "00100", "00000"}},
    {',', {"00000", "00000", "00000", "00000", "01100", "00100", "01000"}},
    {'-', {"00000", "00000", "00000", "11111", "00000", "00000", "00000"}},
    {':', {"00000", "01100", "01100", "00000", "01100", "01100", "00000"}},
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'D', {"11110", "10001", "10001", "10001", "10001", "10001", "11110"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'J', {"00111", "00010", "00010", "00010", "00010", "10010", "01100"}},
    {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'N', {"10001", "10001", "11001", "10101", "10011", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {'W', {"10001", "10001", "10001", "10101", "10101", "10101", "01010"}},
    {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
    {'Y', {"10001", "10001", "10001", "01010", "00100", "00100", "00100"}},
    {'Z', {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
};
constexpr int kGlyphAdvance = 6 * kFontScale;

// Two renderers' or two SDL versions' filtering of the same picture differ by a few levels at most;
// a moved box or another picture differs by far more.
constexpr int kChannelTolerance = 40;

const Glyph* glyph(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

void setColour(SDL_Renderer* r, const Colour& c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Draws text with its top-left corner at (x, y); returns the x after it. A character without a glyph
// is a fault of this tool, and fails the run.
int drawText(SDL_Renderer* r, int x, int y, const std::string& text, const Colour& c, bool& ok) {
    setColour(r, c);
    for (char ch : text) {
        const Glyph* g = glyph(ch);
        if (!g) {
            std::cerr << "frame sheet: no glyph for '" << ch << "'" << std::endl;
            ok = false;
            continue;
        }
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row][col] == '1') {
                    const SDL_Rect dot{x + col * kFontScale, y + row * kFontScale, kFontScale, kFontScale};
                    SDL_RenderFillRect(r, &dot);
                }
        x += kGlyphAdvance;
    }
    return x;
}

SDL_Rect moved(const SDL_Rect& r, int dx, int dy) { return SDL_Rect{r.x + dx, r.y + dy, r.w, r.h}; }

// Every rectangle a frame draws or tests.
std::vector<SDL_Rect> rectsOf(const AnimationFrame* f) {
    std::vector<SDL_Rect> rects;
    if (const SDL_Rect* s = f->sprite().getRect()) rects.push_back(*s);
    for (const SDL_Rect* b : f->pHitBox()) rects.push_back(*b);
    for (const SDL_Rect* a : f->aHitBox()) rects.push_back(*a);
    return rects;
}

// How far above and below the start anchor a row must reach to hold every frame of a.
std::pair<int, int> verticalExtent(const Animation& a, const Pos& start) {
    int top = 0, bottom = kPlayerHeight;
    for (unsigned int i = 0; i < a.duration(); ++i)
        for (const SDL_Rect& r : rectsOf(a.getFrame(i))) {
            top = std::min(top, r.y - start.second);
            bottom = std::max(bottom, r.y + r.h - start.second);
        }
    return {top, bottom};
}

// A row's height for that extent: the name, then the cells.
int rowHeight(const std::pair<int, int>& extent) {
    return kNameHeight + kNumberHeight + kPad + (extent.second - extent.first) + kPad + kFooterHeight;
}

std::string signedNumber(int v) { return (v > 0 ? "+" : "") + std::to_string(v); }

// One animation: its name above, then one cell per frame, frame 1 at the left. Returns its height.
int drawRow(SDL_Renderer* r, const Animation& a, const Pos& start, int top, bool& ok) {
    const unsigned int n = a.duration();
    std::string title = upper(a.name()) + "  " + std::to_string(n) + (n == 1 ? " FRAME" : " FRAMES");
    drawText(r, kMargin, top + 6, title, kInk, ok);

    const auto extent = verticalExtent(a, start);
    const int cellTop = top + kNameHeight;
    const int cellHeight = rowHeight(extent) - kNameHeight;
    const int anchorY = cellTop + kNumberHeight + kPad - extent.first;  // the start anchor's row
    for (unsigned int i = 0; i < n; ++i) {
        const AnimationFrame* f = a.getFrame(i);
        const int cellLeft = kMargin + static_cast<int>(i) * kCellWidth;
        const SDL_Rect cell{cellLeft, cellTop, kCellWidth + 1, cellHeight};
        setColour(r, kGrid);
        SDL_RenderDrawRect(r, &cell);
        drawText(r, cellLeft + 6, cellTop + 4, std::to_string(i + 1), kInk, ok);

        // The start's feet: how high the frame stands above where the animation began.
        setColour(r, kGround);
        const int feet = anchorY + kPlayerHeight;
        SDL_RenderDrawLine(r, cellLeft + 1, feet, cellLeft + kCellWidth - 1, feet);

        const int dx = cellLeft + kAnchorInCell - f->center().first;
        const int dy = anchorY - start.second;
        if (const SDL_Rect* s = f->sprite().getRect()) {
            const SDL_Rect at = moved(*s, dx, dy);
            SDL_RenderCopy(r, f->sprite().getTexture(), nullptr, &at);
        }
        setColour(r, kBody);
        for (const SDL_Rect* b : f->pHitBox()) {
            const SDL_Rect at = moved(*b, dx, dy);
            SDL_RenderDrawRect(r, &at);
        }
        for (const SDL_Rect* h : f->aHitBox()) {
            const SDL_Rect at = moved(*h, dx, dy);
            setColour(r, kAttackFill);
            SDL_RenderFillRect(r, &at);
            setColour(r, kAttackEdge);
            SDL_RenderDrawRect(r, &at);
        }
        const int ax = f->center().first + dx, ay = f->center().second + dy;
        setColour(r, kAnchor);
        SDL_RenderDrawLine(r, ax - 5, ay, ax + 5, ay);
        SDL_RenderDrawLine(r, ax, ay - 5, ax, ay + 5);
        const SDL_Rect dot{ax - 1, ay - 1, 3, 3};
        SDL_RenderFillRect(r, &dot);

        const int offX = f->center().first - start.first, offY = f->center().second - start.second;
        if (offX || offY) {
            std::string offset;
            if (offX) offset += "X" + signedNumber(offX);
            if (offY) offset += std::string(offX ? " " : "") + "Y" + signedNumber(offY);
            drawText(r, cellLeft + 6, cellTop + cellHeight - kFooterHeight + 4, offset, kInk, ok);
        }
    }
    return rowHeight(extent);
}

// Frame numbers as runs: "1–3, 5".
std::string runs(const std::vector<unsigned int>& frames) {
    std::string out;
    for (size_t i = 0; i < frames.size();) {
        size_t j = i;
        while (j + 1 < frames.size() && frames[j + 1] == frames[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(frames[i]);
        if (j > i) out += "–" + std::to_string(frames[j]);
        i = j + 1;
    }
    return out;
}

std::string box(const SDL_Rect& r, const Pos& at) {
    std::ostringstream s;
    s << "(" << r.x - at.first << ", " << r.y - at.second << ", " << r.w << ", " << r.h << ")";
    return s.str();
}

// An attack box with how far it reaches beyond the body on either side.
std::string attackText(const AnimationFrame* f) {
    std::string out;
    for (const SDL_Rect* a : f->aHitBox()) {
        int left = 0, right = 0;
        for (const SDL_Rect* b : f->pHitBox()) {
            left = std::max(left, b->x - a->x);
            right = std::max(right, (a->x + a->w) - (b->x + b->w));
        }
        std::string reach;
        if (left > 0) reach += "reaches " + std::to_string(left) + " px left of the body";
        if (right > 0)
            reach +=
                std::string(left > 0 ? ", " : "reaches ") + std::to_string(right) + " px right of the body";
        if (reach.empty()) reach = "no further than the body";
        out += std::string(out.empty() ? "" : "; ") + box(*a, f->center()) + ", " + reach;
    }
    return out;
}

// The attack boxes, frames with the same boxes grouped.
std::string attacksText(const Animation& a, std::vector<unsigned int>& out) {
    std::string text;
    std::string current;
    std::vector<unsigned int> group;
    auto flush = [&] {
        if (!group.empty() && !current.empty())
            text += std::string(text.empty() ? "" : "<br>") + runs(group) + ": " + current;
        group.clear();
    };
    for (unsigned int i = 0; i < a.duration(); ++i) {
        const AnimationFrame* f = a.getFrame(i);
        const std::string t = attackText(f);
        if (!f->aHitBox().empty()) out.push_back(i + 1);
        if (t != current) flush(), current = t;
        group.push_back(i + 1);
    }
    flush();
    return text.empty() ? "–" : text;
}

std::string movesText(const Animation& a, const Pos& start) {
    const AnimationFrame* last = a.getFrame(a.duration() - 1);
    const int dx = last->center().first - start.first, dy = last->center().second - start.second;
    int rise = 0;
    for (unsigned int i = 0; i < a.duration(); ++i)
        rise = std::max(rise, start.second - a.getFrame(i)->center().second);
    std::string out;
    if (dx) out += std::to_string(std::abs(dx)) + (dx > 0 ? " px right" : " px left");
    if (dy)
        out += std::string(out.empty() ? "" : ", ") + std::to_string(std::abs(dy)) +
               (dy > 0 ? " px down" : " px up");
    if (out.empty()) out = "none";
    if (rise > std::max(0, -dy)) out += " (" + std::to_string(rise) + " px up on the way)";
    return out;
}

// Asks the player's own rules: in which frames of the animation does one more key turn it into a side
// jump? The player is brought into the animation by its actions, from a finished one.
std::string sideJumpText(Player& p, const std::function<void(Player&)>& enter, const std::string& name,
                         bool& ok) {
    std::string out;
    for (const auto& key : kSideJumpKeys) {
        std::vector<unsigned int> frames;
        std::string result;
        for (unsigned int k = 1;; ++k) {
            p.stand();
            enter(p);
            if (p.currAnim().name() != name) {
                std::cerr << "frame sheet: the actions meant to start \"" << name << "\" gave \""
                          << p.currAnim().name() << "\"" << std::endl;
                ok = false;
                return "";
            }
            const unsigned int duration = p.currAnim().duration();
            if (k > duration) break;
            for (unsigned int i = 1; i < k; ++i) p.nextAnim();
            const Animation* before = &p.currAnim();
            (p.*key.action)();
            const std::string after = p.currAnim().name();
            if (&p.currAnim() != before && (after == "Right Jump" || after == "Left Jump")) {
                frames.push_back(k);
                result = after;
            }
        }
        if (!frames.empty())
            out += std::string(out.empty() ? "" : "<br>") + (frames.size() == 1 ? "frame " : "frames ") +
                   runs(frames) + ", " + key.key + " key: " + result;
    }
    return out.empty() ? "no" : out;
}

// The passes of the game's loop that the animation lasts when a key starts it: the dispatch builds it at
// its frame 1 and the same pass's step moves on before anything is drawn, so each pass shows the frame
// after the one stepped from. Returns the frame drawn in each pass until an action may replace it.
std::vector<unsigned int> drawnFrames(Player& p, const std::function<void(Player&)>& enter) {
    p.stand();
    enter(p);
    std::vector<unsigned int> drawn;
    do {
        p.nextAnim();
        drawn.push_back(p.currAnim().progress());
    } while (p.currAnim().inProgress());
    return drawn;
}

// The passes with an attack box out, grouped by box: "5: 2 of (0, 0, 50, 33), 3 of (0, 0, 75, 33)".
std::string livePasses(const Animation& a, const std::vector<unsigned int>& drawn) {
    std::vector<std::pair<std::string, unsigned int>> groups;
    unsigned int live = 0;
    for (unsigned int f : drawn) {
        const AnimationFrame* frame = a.getFrame(f - 1);
        if (frame->aHitBox().empty()) continue;
        ++live;
        std::string b;
        for (const SDL_Rect* r : frame->aHitBox()) b += (b.empty() ? "" : " + ") + box(*r, frame->center());
        if (groups.empty() || groups.back().first != b)
            groups.emplace_back(b, 1);
        else
            ++groups.back().second;
    }
    if (!live) return "–";
    std::string out = std::to_string(live) + ": ";
    for (size_t i = 0; i < groups.size(); ++i)
        out += (i ? ", " : "") + std::to_string(groups[i].second) + " of " + groups[i].first;
    return out;
}

// The rows of the body that the attack boxes cover, and the crouching body's, from the anchor.
std::string reachRows(AnimationBuilder& builder, const Pos& start) {
    int attackTop = 1 << 20, attackBottom = -1, crouchTop = 1 << 20, crouchBottom = -1;
    for (const AnimationBuilder::Recipe* r : AnimationBuilder::recipes()) {
        Animation* a = builder.build(*r, start);
        for (unsigned int i = 0; i < a->duration(); ++i) {
            const AnimationFrame* f = a->getFrame(i);
            for (const SDL_Rect* h : f->aHitBox())
                attackTop = std::min(attackTop, h->y - f->center().second),
                attackBottom = std::max(attackBottom, h->y + h->h - 1 - f->center().second);
            if (a->name() == "Crouch")
                for (const SDL_Rect* b : f->pHitBox())
                    crouchTop = std::min(crouchTop, b->y - f->center().second),
                    crouchBottom = std::max(crouchBottom, b->y + b->h - 1 - f->center().second);
        }
        delete a;
    }
    std::ostringstream s;
    s << "The attack boxes cover rows " << attackTop << "–" << attackBottom
      << " of the body (from the anchor's row, 0);"
      << " the crouching body is rows " << crouchTop << "–" << crouchBottom << ", ";
    if (crouchTop > attackBottom)
        s << "below every attack box, so a robot crouching at the same height as an attacker is never "
             "reached.";
    else
        s << "which the attack boxes reach.";
    return s.str();
}

std::string frameData(SDL_Renderer* renderer, AnimationBuilder& builder, const Pos& start, bool& ok) {
    std::ostringstream md;
    md << "# Frame data\n\n"
       << "Made by `tools/frame-sheet.sh` from the robot's frame tables "
          "(`src/Animation/AnimationBuilder.cpp`)\n"
       << "and the player's rules (`src/GameEnv/Player.cpp`); do not edit it by hand. The pictures, one row\n"
       << "per animation in the order of this table, frame 1 at the left: "
          "[animations.png](animations.png).\n\n"
       << "Frames are the rows of an animation's frame table, one picture each; passes are the passes of "
          "the\n"
       << "game's loop (about 55 a second). They are not one to one. A key starts an animation in a pass's\n"
       << "dispatch, at its frame 1, and the same pass steps it on before drawing, so frame 1 of an "
          "animation\n"
       << "started by a key is never drawn: an animation of n frames shows frames 2 to n in n − 1 passes, "
          "and a\n"
       << "held key starts it again every n − 1 passes (a one-frame animation: every pass). For Player 2,\n"
       << "frame 1 only takes part in Player 1's clash test of that pass, which runs before Player 2's "
          "step.\n\n"
       << "Boxes are x, y, w, h from the frame's anchor, the top-left corner of the 50 x 100 body; "
          "distances\n"
       << "are from the start position to the last frame's anchor. \"Side jump\" says in which frames one\n"
       << "more key turns the animation into a sideways jump.\n\n"
       << "| Animation | Frames | Attack box out (frames) | Attack boxes | Moves | Side jump |\n"
       << "|---|---|---|---|---|---|\n";
    Player probe(start, renderer);
    std::ostringstream passes, tuning;
    passes << "| Animation | Passes | Frames drawn | Attack box live (passes) |\n|---|---|---|---|\n";
    tuning << "| Animation | Its frame table and boxes | Tests to redo |\n|---|---|---|\n";
    for (const AnimationBuilder::Recipe* recipe : AnimationBuilder::recipes()) {
        const auto* entry = entryFor(recipe->name, ok);
        if (!entry) continue;
        Animation* a = builder.build(*recipe, start);
        std::vector<unsigned int> out;
        const std::string attacks = attacksText(*a, out);
        md << "| " << a->name() << " | " << a->duration() << " | " << (out.empty() ? "–" : runs(out)) << " | "
           << attacks << " | " << movesText(*a, start) << " | "
           << sideJumpText(probe, entry->enter, a->name(), ok) << " |\n";
        const std::vector<unsigned int> drawn = drawnFrames(probe, entry->enter);
        passes << "| " << a->name() << " | " << drawn.size() << " | " << runs(drawn) << " | "
               << livePasses(*a, drawn) << " |\n";
        std::string table = "k";
        for (const char* c = recipe->name; *c; ++c)
            if (*c != ' ') table += *c;
        std::string constants = "`" + table + "Rows`";
        for (const char* b : entry->boxes) constants += ", `" + std::string(b) + "`";
        std::string tests;
        for (const char* t : entry->tests) tests += (tests.empty() ? "" : ", ") + std::string("`") + t + "`";
        tuning << "| " << a->name() << " | " << constants << " | " << tests << " |\n";
        delete a;
    }
    md << "\nIn passes of the loop, when a key starts the animation: how many it lasts before an action may\n"
       << "replace it (a held key starts it again after that many), the frames drawn in them, and the "
          "passes\n"
       << "in which its attack box is out, where the other robot's body and attack box meet it.\n\n"
       << passes.str() << "\n"
       << reachRows(builder, start) << "\n\n"
       << "## Tuning\n\n"
       << "Each animation is one frame table in `src/Animation/AnimationBuilder.cpp` (texture key, anchor\n"
       << "dx, dy, frames, sprite box, attack box), its boxes constants there. After a change redo the "
          "tests\n"
       << "that every animation's change touches, " << kEveryAnimationsTests << ", the ones written\n"
       << "for it below, and the worked tables of `docs/architecture.md` (`tools/frame-sheet.sh` writes "
          "them\n"
       << "and this sheet again; its check, the `frame_sheet` test, fails until they are committed).\n\n"
       << tuning.str();
    return md.str();
}

// The whole sheet, on a surface the caller frees.
SDL_Surface* drawSheet(SDL_Renderer*& renderer, AnimationBuilder*& builder, const Pos& start, bool& ok) {
    // Sizes first: the surface, and the renderer drawing on it, must exist before the textures.
    int height = kMargin + kTitleHeight;
    unsigned int columns = 0;
    {
        AnimationBuilder sizer(nullptr);
        for (const AnimationBuilder::Recipe* recipe : AnimationBuilder::recipes()) {
            Animation* a = sizer.build(*recipe, start);
            height += rowHeight(verticalExtent(*a, start)) + kPad;
            columns = std::max(columns, a->duration());
            delete a;
        }
    }
    const int width = 2 * kMargin + static_cast<int>(columns) * kCellWidth + 1;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, width, height + kMargin, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return nullptr;
    renderer = SDL_CreateSoftwareRenderer(sheet);
    if (!renderer) return sheet;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    setColour(renderer, kPaper);
    SDL_RenderClear(renderer);
    builder = new AnimationBuilder(renderer);

    int x = drawText(renderer, kMargin, kMargin, "BODY BOX", kBody, ok);
    x = drawText(renderer, x + 3 * kGlyphAdvance, kMargin, "ATTACK BOX", kAttackEdge, ok);
    x = drawText(renderer, x + 3 * kGlyphAdvance, kMargin, "ANCHOR +", kAnchor, ok);
    x = drawText(renderer, x + 3 * kGlyphAdvance, kMargin, "GREY LINE: FEET AT THE START", kGround, ok);
    drawText(renderer, x + 3 * kGlyphAdvance, kMargin, "X, Y: ANCHOR FROM THE START", kInk, ok);

    int top = kMargin + kTitleHeight;
    for (const AnimationBuilder::Recipe* recipe : AnimationBuilder::recipes()) {
        Animation* a = builder->build(*recipe, start);
        top += drawRow(renderer, *a, start, top, ok) + kPad;
        delete a;
    }
    SDL_RenderPresent(renderer);
    return sheet;
}

// Where two texts first differ, as a line number from 1.
size_t firstDifferentLine(const std::string& a, const std::string& b) {
    size_t line = 1;
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        if (a[i] == '\n') ++line;
    return line;
}

// The committed picture against the one drawn now, pixel by pixel within kChannelTolerance. Empty when
// they agree, otherwise what differs.
std::string comparePictures(SDL_Surface* drawn, const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return "cannot be read: " + std::string(SDL_GetError());
    SDL_Surface* committed = SDL_ConvertSurfaceFormat(loaded, drawn->format->format, 0);
    SDL_FreeSurface(loaded);
    if (!committed) return "cannot be converted: " + std::string(SDL_GetError());
    std::ostringstream why;
    if (committed->w != drawn->w || committed->h != drawn->h) {
        why << "is " << committed->w << " x " << committed->h << " pixels, today's sheet " << drawn->w
            << " x " << drawn->h;
    } else {
        long differing = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < drawn->h; ++y) {
            const Uint8* a = static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch;
            const Uint8* b = static_cast<const Uint8*>(committed->pixels) + y * committed->pitch;
            for (int x = 0; x < drawn->w; ++x) {
                bool same = true;
                for (int c = 0; c < 4; ++c)
                    same = same && std::abs(a[4 * x + c] - b[4 * x + c]) <= kChannelTolerance;
                if (!same && differing++ == 0) firstX = x, firstY = y;
            }
        }
        if (differing)
            why << "differs from today's sheet in " << differing << " pixels, the first at (" << firstX
                << ", " << firstY << ")";
    }
    SDL_FreeSurface(committed);
    return why.str();
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string dir = "docs";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "usage: " << argv[0] << " [--check] [dir]" << std::endl;
            return 2;
        } else
            dir = arg;
    }
    const std::string pngPath = dir + "/animations.png";
    const std::string mdPath = dir + "/frame-data.md";
    const Pos start(0, 0);

    // Filtered as in the game, which draws its pictures at half their size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    bool ok = true;
    checkEntries(ok);
    SDL_Renderer* renderer = nullptr;
    AnimationBuilder* builder = nullptr;
    SDL_Surface* sheet = drawSheet(renderer, builder, start, ok);
    std::string md;
    if (!sheet || !renderer) {
        std::cerr << "frame sheet: no software renderer: " << SDL_GetError() << std::endl;
        ok = false;
    } else {
        md = frameData(renderer, *builder, start, ok);
    }

    int status = ok ? 0 : 1;
    if (ok && check) {
        const std::string again = "run tools/frame-sheet.sh and commit " + pngPath + " and " + mdPath;
        std::string committed;
        if (!readFile(mdPath, committed)) {
            std::cerr << mdPath << " is missing: " << again << std::endl;
            status = 1;
        } else if (committed != md) {
            std::cerr << mdPath << " is not what today's frame tables make (line "
                      << firstDifferentLine(committed, md) << " differs): " << again << std::endl;
            status = 1;
        }
        const std::string why = comparePictures(sheet, pngPath);
        if (!why.empty()) {
            std::cerr << pngPath << " " << why << ": " << again << std::endl;
            status = 1;
        }
        if (status == 0)
            std::cout << pngPath << " and " << mdPath << " match today's frame tables" << std::endl;
    } else if (ok) {
        std::ofstream out(mdPath, std::ios::binary);
        out << md;
        if (!out || IMG_SavePNG(sheet, pngPath.c_str()) != 0) {
            std::cerr << "frame sheet: cannot write " << pngPath << " and " << mdPath << std::endl;
            status = 1;
        } else {
            std::cout << "wrote " << pngPath << " and " << mdPath << std::endl;
        }
    }
    delete builder;  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return status;
}

// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Keyboard commands and the key bindings: what each command is and does to a player, the default
// bindings, rebinding (with who releases which command) and the printout.

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "Command/AttackCommand.h"
#include "Command/DownCommand.h"
#include "Command/ExitCommand.h"
#include "Command/FallCommand.h"
#include "Command/InputMap.h"
#include "Command/JumpCommand.h"
#include "Command/LeftCommand.h"
#include "Command/RightCommand.h"
#include "GameEnv/Player.h"
#include "support/sdl_test.h"

namespace {

using Pos = std::pair<int, int>;

// Each test with players has its own renderer, made before them and released after them.
class Commands : public testing::Test {
  protected:
    SDL_Renderer* renderer() const { return _sdl.get(); }

    testsupport::SdlRenderer _sdl;
};

// The animation a player shows and how far it has got, e.g. "Right Move #2".
std::string shown(const Player& p) {
    return p.currAnim().name() + " #" + std::to_string(p.currAnim().progress());
}

const ExitCommand kExit;
const RightCommand kRight(1);
const LeftCommand kLeft(2);
const JumpCommand kJump(1);
const DownCommand kDown(2);
const FallCommand kFall(1);
const AttackCommand kAttack(2);
const RightCommand kRightNobody(3);

// What a command does, seen in three states of a player, each of which tells the six actions apart:
// a finished "Left Move" (any action takes effect), a "Right Move" on its second frame (only a jump
// does anything) and a "Jump" on its first frame (only a move does anything).
struct CommandCase {
    const Command& cmd;
    const char* name;
    int target;
    const char* afterWalkLeft;
    const char* duringWalkRight;
    const char* onFreshJump;
};

// clang-format off
const CommandCase kCommandCases[] = {
    {kExit,        "ExitCommand",   0, "Left Move #6",    "Right Move #2", "Jump #1"},
    {kRight,       "RightCommand",  1, "Right Move #1",   "Right Move #2", "Right Jump #1"},
    {kLeft,        "LeftCommand",   2, "Left Move #1",    "Right Move #2", "Left Jump #1"},
    {kJump,        "JumpCommand",   1, "Jump #1",         "Right Jump #1", "Jump #1"},
    {kDown,        "DownCommand",   2, "Crouch #1",       "Right Move #2", "Jump #1"},
    {kFall,        "FallCommand",   1, "Fall #1",         "Right Move #2", "Jump #1"},
    {kAttack,      "AttackCommand", 2, "Attack Left #1",  "Right Move #2", "Jump #1"},
    {kRightNobody, "RightCommand",  3, "Right Move #1",   "Right Move #2", "Right Jump #1"},
};
// clang-format on

TEST_F(Commands, EachHasItsNameAndTargetAndCallsExactlyItsOneAction) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.target));
        EXPECT_EQ(c.cmd.name(), c.name);
        EXPECT_EQ(c.cmd.target(), c.target);

        Player walkedLeft(Pos(500, 250), renderer());
        walkedLeft.moveLeft();
        for (int step = 0; step < 5; ++step) walkedLeft.nextAnim();
        c.cmd.execute(walkedLeft);
        EXPECT_EQ(shown(walkedLeft), c.afterWalkLeft);
        EXPECT_EQ(walkedLeft.pos(), Pos(460, 250));  // an action moves nobody before the next step

        Player walking(Pos(500, 250), renderer());
        walking.moveRight();
        walking.nextAnim();
        c.cmd.execute(walking);
        EXPECT_EQ(shown(walking), c.duringWalkRight);

        Player jumping(Pos(500, 250), renderer());
        jumping.jump();
        c.cmd.execute(jumping);
        EXPECT_EQ(shown(jumping), c.onFreshJump);
    }
}

TEST_F(Commands, ExitLeavesThePlayerAsItWas) {
    Player p(Pos(500, 250), renderer());
    p.moveLeft();
    p.nextAnim();
    kExit.execute(p);
    EXPECT_EQ(shown(p), "Left Move #2");
    EXPECT_EQ(p.pos(), Pos(500, 250));
    EXPECT_EQ(p.currFrame()->center(), Pos(500, 250));
    EXPECT_FALSE(p.facingRight());
}

// A command that counts its releases, so that a test sees who deletes it and how often.
class TrackedCommand : public Command {
  public:
    TrackedCommand(int target, int* released) : _released(released) {
        _name = "TrackedCommand";
        _target = target;
    }
    ~TrackedCommand() override { ++*_released; }
    void execute(Player&) const override {}

  protected:
    int* _released;
};

// Which key does what is the bindings table's (kDefaultBindings), checked against the controls the README
// and the manual page document (tests/test_controls_docs.cpp). Here, the map's mechanics: every bound key
// looks up its own command, which acts on the player of its map, and any other key finds nothing.
TEST(InputMapDefaults, EveryBoundKeyLooksUpItsOwnCommandForItsMapsPlayer) {
    InputMap im;
    std::set<const Command*> distinct;
    size_t bindings = 0;
    const std::pair<const std::map<int, Command*>*, int> maps[] = {
        {&im.GMap(), 0}, {&im.P1Map(), 1}, {&im.P2Map(), 2}};
    for (const auto& [map, target] : maps) {
        EXPECT_FALSE(map->empty()) << "map " << target;
        for (const auto& [key, cmd] : *map) {
            SCOPED_TRACE("key " + std::to_string(key));
            ASSERT_NE(cmd, nullptr);
            EXPECT_EQ(im(key), cmd);
            EXPECT_EQ(cmd->target(), target);
            distinct.insert(cmd);
            ++bindings;
        }
    }
    EXPECT_EQ(distinct.size(), bindings) << "each key has a command of its own";
    for (int unbound : {int{SDLK_w}, int{SDLK_UP}, int{SDLK_a}, 0})
        EXPECT_EQ(im(unbound), nullptr) << "key " << unbound;
}

std::string printed(const InputMap& im) {
    std::ostringstream os;
    os << im;
    return os.str();
}

TEST(InputMapRemap, MovesACommandToAFreeKey) {
    InputMap im;
    const size_t p1 = im.P1Map().size();
    Command* left = im(SDLK_q);
    EXPECT_TRUE(im.remap(left, 119));
    EXPECT_EQ(im(119), left);
    EXPECT_EQ(im(SDLK_q), nullptr);
    EXPECT_EQ(im.P1Map().size(), p1);
}

TEST(InputMapRemap, RebindingToItsOwnKeyChangesNothing) {
    InputMap im;
    const std::string before = printed(im);
    Command* left = im(SDLK_q);
    EXPECT_TRUE(im.remap(left, SDLK_q));
    EXPECT_EQ(im(SDLK_q), left);
    EXPECT_EQ(printed(im), before);
}

// The displaced default command is released by the map: the sanitizer build would report it as a
// leak otherwise, and as a double free if the map released it twice.
TEST(InputMapRemap, ANewCommandTakesAKeyFromTheOtherPlayer) {
    InputMap im;
    const size_t p1 = im.P1Map().size(), p2 = im.P2Map().size();
    Command* newLeft = new LeftCommand(2);
    EXPECT_FALSE(im.remap(newLeft, SDLK_q));
    EXPECT_EQ(im(SDLK_q), newLeft);
    ASSERT_EQ(im.P2Map().count(SDLK_q), 1u);
    EXPECT_EQ(im.P2Map().at(SDLK_q), newLeft);
    EXPECT_EQ(im.P1Map().count(SDLK_q), 0u);
    EXPECT_EQ(im.P1Map().size(), p1 - 1);
    EXPECT_EQ(im.P2Map().size(), p2 + 1);
}

TEST(InputMapRemap, ReleasesEachDisplacedCommandOnceAndKeepsTheMovedOne) {
    int released = 0;
    {
        InputMap im;
        TrackedCommand* first = new TrackedCommand(1, &released);
        EXPECT_FALSE(im.remap(first, SDLK_q));  // the default LeftCommand goes
        EXPECT_TRUE(im.remap(first, 119));
        EXPECT_TRUE(im.remap(first, 119));  // onto the key it holds: it must not release itself
        EXPECT_EQ(released, 0);
        EXPECT_EQ(im(119), first);

        EXPECT_FALSE(im.remap(new TrackedCommand(2, &released), 119));
        EXPECT_EQ(released, 1);  // first went with its key
        ASSERT_NE(im(119), nullptr);
        EXPECT_EQ(im(119)->target(), 2);
    }
    EXPECT_EQ(released, 2);  // the map released the one it still held
}

// Only a derived map can bind a command that acts on nobody; remap must still unbind and release it.
class OpenInputMap : public InputMap {
  public:
    void bindForGame(int key, Command* cmd) { _GeneralMap[key] = cmd; }
    void bindForPlayer1(int key, Command* cmd) { _P1Map[key] = cmd; }
    void bindForPlayer2(int key, Command* cmd) { _P2Map[key] = cmd; }
    void unbindAll() {
        for (std::map<int, Command*>* map : {&_GeneralMap, &_P1Map, &_P2Map}) {
            for (auto& entry : *map) delete entry.second;
            map->clear();
        }
    }
};

TEST(InputMapRemap, ACommandForNobodyBindsNothingAndIsReleasedAtOnce) {
    int released = 0;
    OpenInputMap im;
    const size_t p1 = im.P1Map().size(), p2 = im.P2Map().size();
    EXPECT_FALSE(im.remap(new TrackedCommand(5, &released), 27));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(im(27), nullptr);  // Escape lost its binding all the same
    EXPECT_TRUE(im.GMap().empty());

    im.bindForPlayer1(119, new TrackedCommand(5, &released));
    EXPECT_TRUE(im.remap(im(119), SDLK_q));
    EXPECT_EQ(released, 2);
    EXPECT_EQ(im(119), nullptr);
    EXPECT_EQ(im(SDLK_q), nullptr);
    EXPECT_EQ(im.P1Map().size(), p1 - 1);
    EXPECT_EQ(im.P2Map().size(), p2);
}

// The printout's form, on bindings of the test's own: each map's name, then its bindings in key order.
TEST(InputMapPrint, WritesEveryBindingInKeyOrder) {
    const std::string expected =
        "General\n"
        " 27 : ExitCommand 0\n"
        "\n"
        " P1 Map\n"
        " 32 : JumpCommand 1\n"
        " 113 : LeftCommand 1\n"
        "\n"
        " P2 Map\n"
        " 1073741883 : FallCommand 2\n";
    OpenInputMap im;
    im.unbindAll();
    im.bindForPlayer1(113, new LeftCommand(1));
    im.bindForPlayer1(32, new JumpCommand(1));
    im.bindForPlayer2(1073741883, new FallCommand(2));
    im.bindForGame(27, new ExitCommand());
    std::ostringstream os;
    os << im << "end";  // the stream comes back for more
    EXPECT_EQ(os.str(), expected + "end");
}

}  // namespace

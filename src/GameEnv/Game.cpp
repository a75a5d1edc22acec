// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
#include "GameEnv/Game.h"

#include <cstdlib>
#include <iostream>
#include <iterator>

#include "Geometry.h"

// Both singletons live in this one translation unit, display first: the language then guarantees
// that the window and renderer exist before the game builds its textures, and outlive them.
Display Display::_instance;
Game Game::_instance;

namespace {

const Uint32 kFrameBudgetMs = 17;
// Half the nominal box of a player, whose top-left corner is its position: from there to the box's middle.
const int kHalfWidth = kPlayerWidth / 2;
const int kHalfHeight = kPlayerHeight / 2;
const int kClashPushBack = 50;

// One seat per player, in player order; its fall key is kFallKeys at the same place.
const struct {
    std::pair<int, int> start;
} kSeats[] = {
    // start position (top-left corner of the box)
    {{50, 250}},
    {{1180, 250}},
};
static_assert(std::size(kSeats) == std::size(kFallKeys), "every seated player has a fall key");

bool hasSeat(int id) { return id >= 1 && id <= static_cast<int>(std::size(kSeats)); }

bool outOfWindow(const std::pair<int, int>& pos) {
    return pos.first + kPlayerWidth <= 0 || pos.first >= kWindowWidth || pos.second + kPlayerHeight <= 0 ||
           pos.second >= kWindowHeight;
}

}  // namespace

Game::Game()
    : _disp(Display::Instance()),
      _world(nullptr),
      _builder(_disp.getRenderer()),
      _quit(false),
      _menu(false),
      _currTime(0),
      _loopTime(0),
      _event(),
      _stepHook(nullptr) {
    _world = _builder.sky();
    for (const auto& seat : kSeats) _playerList.push_back(new Player(seat.start, _disp.getRenderer()));
    std::cout << "World : " << _world->name() << std::endl;
    for (const Player* p : _playerList) std::cout << "Player " << p->id() << " ready !" << std::endl;
}

Game::~Game() {
    for (Player* p : _playerList) delete p;
    delete _world;
}

void Game::run() {
    _loopTime = SDL_GetTicks() + kFrameBudgetMs;
    step();
    pace();
}

void Game::step() {
    handleEvents();
    if (!_menu) update();
    SDL_RenderClear(_disp.getRenderer());
    draw();
    if (_stepHook) _stepHook();
}

void Game::handleEvents() {
    while (SDL_PollEvent(&_event)) {
        switch (_event.type) {
            case SDL_KEYDOWN:
                _currInputs.insert(_event.key.keysym.sym);
                break;
            case SDL_KEYUP:
                _currInputs.erase(_event.key.keysym.sym);
                break;
            case SDL_QUIT:
                _quit = true;
                break;
            default:
                break;
        }
    }
}

void Game::update() {
    executeInput(_currInputs);
    // Player 1 is stepped, pushed out and tested for hits before Player 2 moves at all: lists are walked
    // in list order, and the player list is Player 1, then Player 2. What the players see: a robot that
    // Player 1 hits is back at its start before its own turn, so its own blow of that frame never lands;
    // Player 2's tests meet Player 1 where this frame put it. Player 1's meet Player 2 not yet stepped but
    // already dispatched: an attack Player 2 began this frame is out, on its first frame, and can clash.
    for (Player* p : _playerList) {
        p->nextAnim();
        checkCollisions(p);
        checkHits(p);
    }
}

void Game::draw() {
    drawScene();
    SDL_RenderPresent(_disp.getRenderer());
}

void Game::drawScene() {
    _disp.draw(_world);
    for (Obstacle* o : _world->obstacles()) _disp.draw(o);
    for (Player* p : _playerList) _disp.draw(p);
}

Uint32 Game::frameDelay(Uint32 deadline, Uint32 now) {
    const Sint32 left = static_cast<Sint32>(deadline - now);
    return left > 0 ? static_cast<Uint32>(left) : 0;
}

void Game::pace() {
    _currTime = SDL_GetTicks();
    if (const Uint32 delay = frameDelay(_loopTime, _currTime)) SDL_Delay(delay);
}

void Game::executeInput(int input) {
    Command* cmd = _inputMap(input);
    if (!cmd) {
        std::cout << "Game Warning : Invalid Input" << std::endl;
        return;
    }
    if (cmd->target() == 0 && cmd->name() == "ExitCommand") {
        _quit = true;
    } else if (cmd->target() >= 1 && !_menu) {
        for (Player* p : _playerList)
            if (p->id() == cmd->target()) cmd->execute(*p);
    }
}

void Game::executeInput(const std::set<int>& inputs) {
    for (int key : inputs) executeInput(key);
    for (Player* p : _playerList)
        if (p->isComputer()) p->nextAction(this);
}

void Game::checkCollisions(Player* p) {
    // Probed before any push: a robot that sank into a cloud counts as standing on it, so its fall key
    // goes in the frame that the push lifts it on top (probed after, it would fall once more).
    const bool falling = isFallingV2(p, _world->obstacles());
    for (Player* op : _playerList) {
        if (op->id() != p->id() && p->collideA(op)) {
            std::cout << "Active collision !" << std::endl;
            resolveCollision(p, op);
        }
    }
    for (Obstacle* o : _world->obstacles())
        if (p->collideP(o->box())) resolveCollision(p, o);

    if (hasSeat(p->id())) {
        const int fallKey = kFallKeys[p->id() - 1];
        if (falling)
            _currInputs.insert(fallKey);
        else
            _currInputs.erase(fallKey);
    }
    // A robot that has left the window on any side, over the top beside the right wall included, is
    // lost to its player: it starts over.
    if (outOfWindow(p->pos())) reset(p->id());
}

bool Game::isFallingV2(const Player* p, std::vector<Obstacle*> obsList) const {
    AnimationFrame testFrame(*p->currFrame());
    testFrame.translate({testFrame.center().first, testFrame.center().second + 1});
    for (const Obstacle* o : obsList)
        if (testFrame.collideP(o->box())) return false;
    return true;
}

void Game::resolveCollision(Player* p, Obstacle* o) {
    const int x = p->pos().first;
    const int y = p->pos().second;
    const int cx = x + kHalfWidth;
    const int cy = y + kHalfHeight;
    const std::pair<int, int> oc = o->center();
    const int w = o->box()->w;
    const int h = o->box()->h;

    int dx = 0;
    if (cx < oc.first)
        dx = (oc.first - cx) - (w / 2 + kHalfWidth);
    else if (cx > oc.first)
        dx = (w / 2 + kHalfWidth) - (cx - oc.first);
    int dy = 0;
    if (cy < oc.second)
        dy = (oc.second - cy) - (h / 2 + kHalfHeight);
    else if (cy > oc.second)
        dy = (h / 2 + kHalfHeight) - (cy - oc.second);

    // The shorter way out wins and ties go vertical. A box already flush against a side (dx 0 while
    // off-centre) is held there, not thrown up or down the whole height of a wall.
    if (cx != oc.first && std::abs(dx) < std::abs(dy))
        p->holdPos({x + dx, y});
    else
        p->holdPos({x, y + dy});
}

void Game::resolveCollision(Player* p1, Player* p2) {
    std::pair<int, int> pos1 = p1->pos();
    std::pair<int, int> pos2 = p2->pos();
    const int away = pos1.first < pos2.first ? -kClashPushBack : kClashPushBack;
    pos1.first += away;
    pos2.first -= away;
    p1->stand(pos1);
    p2->stand(pos2);
}

void Game::checkHits(Player* attacker) {
    for (Player* receiver : _playerList) {
        if (receiver->id() != attacker->id() && attacker->hit(receiver)) {
            std::cout << "Player " << attacker->id() << " hit Player " << receiver->id() << " !" << std::endl;
            reset(receiver->id());
        }
    }
}

void Game::reset(unsigned int playerID) {
    const int id = static_cast<int>(playerID);
    if (!hasSeat(id)) return;
    if (static_cast<size_t>(id) <= _playerList.size()) _playerList[id - 1]->stand(kSeats[id - 1].start);
}

void Game::reset() {
    reset(1);
    reset(2);
}

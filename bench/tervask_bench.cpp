// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// What one frame of the game costs, beside what the renderer alone costs for the same draws, and what
// start-up and peak memory cost beside a bare SDL program doing the same work. On a machine without a
// GPU the renderer is software OpenGL: the ratios are the figures, absolute times mean little.
//
// Run from the repository root (the pictures are found relative to it), on the offscreen driver:
//   SDL_VIDEODRIVER=offscreen build/test/bench/tervask_bench
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <streambuf>
#include <string>
#include <vector>

#include "GameEnv/Game.h"
#include "bare_scene.h"
#include "support/keys.h"

extern char** environ;

namespace {

// The game reports hits and clashes on standard output; while measuring, that text goes nowhere, so
// that the terminal's speed is not part of the figures.
class Silence {
  public:
    Silence() : _saved(std::cout.rdbuf(&_null)) {}
    ~Silence() { std::cout.rdbuf(_saved); }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

  private:
    struct NullBuffer : std::streambuf {
        int overflow(int c) override { return c; }
    } _null;
    std::streambuf* _saved;
};

// A fixed script that keeps both robots busy, each on its own side of the sky level: walk two steps
// towards the middle, jump, attack once, walk back, crouch. Player 2 mirrors Player 1 and the walks
// cancel out, so neither robot drifts and they never meet.
struct Seat {
    SDL_Keycode toward, back, jump, attack, crouch;
};
const Seat kSeats[] = {
    {SDLK_d, SDLK_q, SDLK_SPACE, SDLK_g, SDLK_s},
    {SDLK_LEFT, SDLK_RIGHT, SDLK_KP_ENTER, SDLK_KP_0, SDLK_DOWN},
};
const int kCycle = 80;
const struct {
    int frame;
    SDL_Keycode Seat::*key;
    bool down;
} kScript[] = {
    {0, &Seat::toward, true},  {10, &Seat::toward, false}, {20, &Seat::jump, true}, {28, &Seat::jump, false},
    {36, &Seat::attack, true}, {40, &Seat::attack, false}, {50, &Seat::back, true}, {60, &Seat::back, false},
    {66, &Seat::crouch, true}, {68, &Seat::crouch, false},
};

// Queues the key events of the script's next frame; the game drains them in its next handleEvents().
void pushScript() {
    static long frame = 0;
    const int at = static_cast<int>(frame++ % kCycle);
    for (const auto& step : kScript)
        if (step.frame == at)
            for (const Seat& seat : kSeats)
                testsupport::pushKey(step.down ? SDL_KEYDOWN : SDL_KEYUP, seat.*step.key);
}

// The logic of one frame: the scripted key events handled, every held key dispatched, both players'
// animation step, collisions and hits.
void logic(benchmark::State& state) {
    Game& game = Game::Instance();
    const Silence quiet;
    for (auto _ : state) {
        pushScript();
        game.handleEvents();
        game.update();
    }
}

// The floor's own window and renderer, made the way the display makes the game's.
struct Floor {
    bare::Window window;
    bare::Scene* scene = nullptr;
    Floor() {
        if (window.open("Tervask floor")) scene = new bare::Scene(window.renderer);
    }
    ~Floor() {
        delete scene;
        window.close();
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;
    bool ready() const { return scene && scene->complete(); }
};

const Floor& theFloor() {
    static const Floor floor;
    return floor;
}

// Processor time of the whole process, every thread included.
double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Wall and whole-process CPU time of a stretch: software OpenGL draws on threads of its own.
struct Spent {
    double wall = 0, cpu = 0;
    template <class F>
    void add(F&& work) {
        const double w = wallSeconds(), c = cpuSeconds();
        work();
        cpu += cpuSeconds() - c;
        wall += wallSeconds() - w;
    }
};

// A whole game frame (logic, clearing, drawing, presenting; no pacing) and a floor frame, in turns, so
// that whatever else the machine is doing weighs on both alike. The ratio is the figure.
void frameBesideFloor(benchmark::State& state) {
    Game& game = Game::Instance();
    SDL_Renderer* gameRenderer = Display::Instance().getRenderer();
    const Floor& floor = theFloor();
    if (!gameRenderer || !floor.ready()) {
        state.SkipWithError("no renderer, or a picture is missing");
        return;
    }
    const Silence quiet;
    Spent whole, same;
    for (auto _ : state) {
        whole.add([&] {
            pushScript();
            game.step();
            bare::finish(gameRenderer);
        });
        same.add([&] {
            floor.scene->frame();
            bare::finish(floor.window.renderer);
        });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["whole_ms"] = whole.wall / n * 1e3;
    state.counters["floor_ms"] = same.wall / n * 1e3;
    state.counters["x_wall"] = whole.wall / same.wall;
    state.counters["whole_cpu_ms"] = whole.cpu / n * 1e3;
    state.counters["floor_cpu_ms"] = same.cpu / n * 1e3;
    state.counters["x_cpu"] = whole.cpu / same.cpu;
}

// For scale: a frame that only clears and presents.
void clearPresent(benchmark::State& state) {
    SDL_Renderer* renderer = theFloor().window.renderer;
    if (!renderer) {
        state.SkipWithError("the floor could not open its renderer");
        return;
    }
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        bare::finish(renderer);
    }
}

// The start-up probes are built beside this program.
std::string besideMe(const char* name) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return name;
    const std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + name;
}

// Runs args to its end with its output discarded; false if it could not start or did not exit with 0.
bool runToEnd(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Start-up as whole processes, the game's and the bare one in turns: exec, the display and the game
// built during static initialisation, teardown after main, exit; against the same work done by hand.
void startupBesideBare(benchmark::State& state) {
    const std::string game = besideMe("tervask_startup_game");
    const std::string bare = besideMe("tervask_startup_bare");
    Spent g, b;
    bool ok = true;
    for (auto _ : state) {
        g.add([&] { ok = ok && runToEnd({game}); });
        b.add([&] { ok = ok && runToEnd({bare}); });
        if (!ok) {
            state.SkipWithError("a start-up probe failed: is the working directory the repository root?");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = g.wall / n * 1e3;
    state.counters["bare_ms"] = b.wall / n * 1e3;
    state.counters["x_wall"] = g.wall / b.wall;
}

// Peak resident memory of the game and of the bare program, as GNU time reports it, after start-up
// and the frames asked for. Measured through time's own child on purpose: a process started straight
// from this one would inherit this one's peak in its figure.
void peakMemory(benchmark::State& state) {
    char report[] = "/tmp/tervask-bench-rss-XXXXXX";
    const int fd = mkstemp(report);
    if (fd < 0) {
        state.SkipWithError("cannot make a temporary file");
        return;
    }
    close(fd);
    auto peakMiB = [&](const char* probe) {
        const std::vector<std::string> args = {
            "/usr/bin/time", "-f", "%M", "-o", report, besideMe(probe), std::to_string(state.range(0))};
        long kib = -1;
        if (runToEnd(args))
            if (FILE* f = std::fopen(report, "r")) {
                if (std::fscanf(f, "%ld", &kib) != 1) kib = -1;
                std::fclose(f);
            }
        return static_cast<double>(kib) / 1024.0;
    };
    double game = 0, bare = 0;
    for (auto _ : state) {
        game = std::max(game, peakMiB("tervask_startup_game"));
        bare = std::max(bare, peakMiB("tervask_startup_bare"));
    }
    unlink(report);
    if (game <= 0 || bare <= 0) {
        state.SkipWithError(
            "needs /usr/bin/time (package time) and the repository root as working directory");
        return;
    }
    state.counters["game_MiB"] = game;
    state.counters["bare_MiB"] = bare;
    state.counters["x_memory"] = game / bare;
}

// Enough frames for the renderer to reach its working size; memory does not grow after that.
const int kMemoryFrames = 30;

// Keeps the median of every figure and, once everything has run, sets them against their targets.
class FiguresReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal; counters in columns.
    FiguresReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            std::map<std::string, double>& f = _figures[name];
            if (f.count("median") && !median) continue;
            f["median"] = median;
            f["seconds"] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& c : run.counters) f[c.first] = c.second.value;
        }
    }

    void summary() const {
        std::printf("\nFigures (medians of the repetitions):\n");
        if (const auto* f = find("frame/logic")) {
            const double us = f->at("seconds") * 1e6;
            line("logic of one frame", us, " us", us / 170.0, "% of 17 ms", 0.1, "below");
        }
        if (const auto* f = find("frame/whole_beside_floor")) {
            std::printf("  %-30s %8.3f ms, same draws %8.3f ms (CPU %.3f / %.3f ms)\n", "whole frame",
                        f->at("whole_ms"), f->at("floor_ms"), f->at("whole_cpu_ms"), f->at("floor_cpu_ms"));
            line("whole frame / same draws", f->at("x_wall"), "", 0, "", 1.1, "at most");
            line("  the same in CPU time", f->at("x_cpu"), "", 0, "", 1.1, "at most");
        }
        if (const auto* f = find("floor/clear_present"))
            std::printf("  %-30s %8.3f ms\n", "clear and present only", f->at("seconds") * 1e3);
        if (const auto* f = find("startup/game_beside_bare")) {
            std::printf("  %-30s %8.3f ms, bare %8.3f ms\n", "start-up", f->at("game_ms"), f->at("bare_ms"));
            line("start-up / bare start-up", f->at("x_wall"), "", 0, "", 1.5, "at most");
        }
        const struct {
            std::string run, label;
        } memory[] = {
            {"memory/peak_game_beside_bare/0", "peak memory, start-up"},
            {"memory/peak_game_beside_bare/" + std::to_string(kMemoryFrames),
             "peak memory, " + std::to_string(kMemoryFrames) + " frames"},
        };
        for (const auto& m : memory)
            if (const auto* f = find(m.run)) {
                std::printf("  %-30s %8.1f MiB, bare %8.1f MiB\n", m.label.c_str(), f->at("game_MiB"),
                            f->at("bare_MiB"));
                line("  peak memory / bare", f->at("x_memory"), "", 0, "", 1.2, "at most");
            }
    }

  private:
    const std::map<std::string, double>* find(const std::string& name) const {
        const auto it = _figures.find(name);
        return it == _figures.end() ? nullptr : &it->second;
    }
    static void line(const char* label, double value, const char* unit, double share, const char* shareOf,
                     double target, const char* how) {
        std::printf("  %-30s %8.3f%s", label, value, unit);
        if (*shareOf) std::printf(" = %.4f%s", share, shareOf);
        const double judged = *shareOf ? share : value;
        const bool met = std::string(how) == "below" ? judged < target : judged <= target;
        std::printf("   target %s %g%s: %s\n", how, target, *shareOf ? "%" : "", met ? "met" : "MISSED");
    }

    std::map<std::string, std::map<std::string, double>> _figures;
};

void registerAll() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("frame/logic", logic)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    RegisterBenchmark("frame/whole_beside_floor", frameBesideFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    RegisterBenchmark("floor/clear_present", clearPresent)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    // Whole processes: few, slow iterations.
    RegisterBenchmark("startup/game_beside_bare", startupBesideBare)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    RegisterBenchmark("memory/peak_game_beside_bare", peakMemory)
        ->Arg(0)
        ->Arg(kMemoryFrames)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    // The game is already built, as in the game itself; say what it draws with.
    SDL_RendererInfo info{};
    if (SDL_Renderer* r = Display::Instance().getRenderer(); r && SDL_GetRendererInfo(r, &info) == 0) {
        benchmark::AddCustomContext("renderer", info.name);
        benchmark::AddCustomContext("video driver", SDL_GetCurrentVideoDriver());
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FiguresReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.summary();
    benchmark::Shutdown();
    return 0;
}

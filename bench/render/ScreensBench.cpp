// The game's own screens at 1080 x 1920: one frame of logic plus the repaint
// of what changed (the picture kept as the window keeps it), and beside each
// shell screen the same frames with the whole stage drawn from scratch
// (naive); the elephant's world scrolling under a jump, the monkey climbing
// among thirty rocks with a full head of fruit, the dog leaping through its
// hoop, the rabbit dancing among five faces, the frog shooting its tongue
// among four insects and changing the weather, and the bird walking through
// its meadow. First, a walk through every screen, rendered frame by frame, for
// the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "BenchPicture.h"
#include "app/GameInstall.h"
#include "engine/host/Runtime.h"
#include "engine/time/Random.h"
#include "game/DarkScene.h"
#include "scenes/bird/BirdScene.h"
#include "scenes/dog/DogScene.h"
#include "scenes/elephant/ElephantScene.h"
#include "scenes/frog/FrogScene.h"
#include "scenes/monkey/MonkeyScene.h"
#include "scenes/rabbit/RabbitScene.h"
#include "shell/WinPopup.h"

namespace cz {
namespace {

struct Game : BenchPicture {
    Runtime rt;
    MovieClipPtr root;

    explicit Game(RuntimeSetup setup = {}) : rt(std::move(setup)) {
        rt.library().loadDirectory("assets/library");
        installGame(rt);
        root = rt.library().instantiate("Main");
        root->setName("root");
        rt.stage().addChild(root);
        root->constructFirstFrame();
        settle(20);
    }
    MovieClip& game() { return *root->getChild<MovieClip>("game"); }
    void frame(Draw how = Draw::Kept) {
        rt.step();
        draw(how, rt.stage());
    }
    void settle(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void settleUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) frame();
    }
    void tap(const DisplayObject& obj) {
        Rect b = obj.stageBounds();
        rt.stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        rt.stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    }
    void open(const char* label, int frames) {
        game().gotoAndStop(label);
        settle(frames);
    }
    // The elephant handed to the popup: the popup in front with its turning rays.
    void openPopup() {
        open("sgame1", 30);
        auto elephant =
            game().getChild<MovieClip>("scene1")->getChild<MovieClip>("scene")->getChild<MovieClip>("eleMc");
        elephant->gotoAndStop("stand");
        game().getChild<WinPopup>("winMc")->show(elephant, 1.5);
        settle(100);
    }
    // Frames of the benchmark loop, each timed with what the player does
    // before it (`input`); the median goes with the counters.
    void measure(benchmark::State& state, Draw how = Draw::Kept, const std::function<void()>& input = {}) {
        std::vector<double> ms;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            if (input) input();
            frame(how);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
        state.counters["medianMs"] = ms[ms.size() / 2];
        if (how == Draw::Naive) return;
        const auto& st = renderer.stats();
        state.counters["damagedMpx"] = st.damagedArea / 1e6;
        state.counters["rasterised"] = double(st.rasterised);
        state.counters["painted"] = double(st.painted);
        state.counters["reused"] = double(st.reused);
        state.counters["direct"] = double(st.direct);
        state.counters["composed"] = double(st.composed);
        const auto& cache = renderer.rasterStats();
        state.counters["hitRate"] = double(cache.hits) / double(std::max<size_t>(1, cache.hits + cache.misses));
        state.counters["rasterMB"] = double(cache.bytes) / (1024 * 1024);
    }
};

void BM_WalkEveryScreen(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        g.open("start", 300);
        g.open("game1", 120);
        g.open("game2", 60);
        g.openPopup();
        g.open("sgame3", 90);
        g.open("sgame4", 90);
        g.open("sgame5", 90);
        g.open("sgame6", 90);
        g.open("game1", 60);
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        state.counters["peakRssMB"] = double(use.ru_maxrss) / 1024;
        state.counters["rasterPeakMB"] = double(g.renderer.rasterStats().peakBytes) / (1024 * 1024);
    }
}
BENCHMARK(BM_WalkEveryScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each shell screen settled first (past its entrance), then 90 frames: three
// seconds of the game, drawn as the window draws them and naively.
#define SCREEN_BENCH(name, ...)                                          \
    void BM_##name(benchmark::State& s) {                                \
        Game g;                                                          \
        [](Game& g) { __VA_ARGS__; }(g);                                 \
        g.measure(s);                                                    \
    }                                                                    \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->Iterations(90); \
    void BM_##name##Naive(benchmark::State& s) {                         \
        Game g;                                                          \
        [](Game& g) { __VA_ARGS__; }(g);                                 \
        g.measure(s, Draw::Naive);                                       \
    }                                                                    \
    BENCHMARK(BM_##name##Naive)->Unit(benchmark::kMillisecond)->Iterations(90);

SCREEN_BENCH(TitleFrame, g.open("start", 600))
SCREEN_BENCH(CarouselFrame, g.open("game1", 60))
SCREEN_BENCH(WorkshopFrame, g.open("game2", 60))
SCREEN_BENCH(SceneFrame, g.open("sgame1", 60))
SCREEN_BENCH(PopupFrame, g.openPopup())

// A jump of four units: the world scrolls under the elephant for the whole second.
void BM_ElephantScrollFrame(benchmark::State& state) {
    Game g;
    g.open("sgame1", 30);
    g.rt.stage().pointerDown(540, 1800);
    g.settle(45);
    g.rt.stage().pointerUp(540, 1800);
    g.measure(state);
}
BENCHMARK(BM_ElephantScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

// A jump high up the tower: every rock of the pool placed, six fruits on the
// head, the world coming down under the rising monkey and going back up.
void BM_MonkeyClimbFrame(benchmark::State& state) {
    RuntimeSetup setup;
    // Every rock still, in the middle, its fruit too: each jump lands on the next rock and takes its fruit.
    setup.random = std::make_unique<SequenceRandom>(std::vector<double>{0.49, 0.5, 0.5});
    Game g(std::move(setup));
    g.open("sgame2", 30);
    auto scene = g.game().getChild<MonkeyScene>("scene2");
    auto jump = [&] { g.tap(*scene->getChildByName("hou")); };
    while (scene->ceng() < MonkeyScene::POOL) {
        jump();
        g.settleUntil([&] { return !scene->flying(); });
        g.settle(45);
    }
    jump();
    g.measure(state);
    state.counters["rocks"] = double(scene->ceng());
    state.counters["fruits"] = double(scene->dingCount());
}
BENCHMARK(BM_MonkeyClimbFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

// The first 45 frames of the hoop trick: the dog runs, leaps and turns through the hoop.
void BM_DogTrickFrame(benchmark::State& state) {
    Game g;
    g.game().gotoAndStop("sgame5");
    auto scene = g.game().getChild<DogScene>("scene5");
    auto bt1 = scene->getChildByName("bt1");
    g.settleUntil([&] { return scene->show().nowid() == 1 && bt1->scaleX() == 1; });
    g.settle(30);
    g.tap(*bt1);
    g.measure(state);
}
BENCHMARK(BM_DogTrickFrame)->Unit(benchmark::kMillisecond)->Iterations(45);

// A dance move while five faces pop up, ring and wait, each at its own point of its animation.
void BM_RabbitDanceFrame(benchmark::State& state) {
    Game g;
    g.game().gotoAndStop("sgame6");
    DarkScene::getInstanse()->dark(DarkScene::SCREEN_CHANGE_SPEED);
    g.settle(30);
    auto scene = g.game().getChild<RabbitScene>("scene6");
    const auto& faces = scene->faces();
    for (int i = 0; i < RabbitScene::FACES; ++i) {
        faces[i]->props().set("state", RabbitScene::SHOWING);
        faces[i]->setPosition(-360 + 180 * i, i % 2 ? -560 : 450);
        faces[i]->gotoAndPlay(2 + 4 * i);
    }
    auto mv = scene->getChild<MovieClip>("mv");
    mv->gotoAndStop("dance3");
    mv->getChild<MovieClip>("con")->gotoAndPlay(1);
    g.measure(state);
}
BENCHMARK(BM_RabbitDanceFrame)->Unit(benchmark::kMillisecond)->Iterations(24);

// The frog in the rain with four insects flying, its tongue shooting out at a
// spot of the sky, catching for its three frames and back, again and again.
struct Pond {
    Game& g;
    std::shared_ptr<FrogScene> scene;
    explicit Pond(Game& game) : g(game) {
        g.game().gotoAndStop("sgame3");
        scene = g.game().getChild<FrogScene>("scene3");
        g.settleUntil([&] {
            int flying = 0;
            for (int n = 1; n <= 4; ++n)
                flying += scene->getChildByName("t" + std::to_string(n))->props().number("state") == FrogScene::FLYING;
            return flying == 4;
        });
    }
    void shootAt(double x, double y) {
        if (scene->tongueCycle().busy()) return;
        Point at = scene->localToGlobal({x, y});
        g.rt.stage().pointerDown(at.x, at.y);
        g.rt.stage().pointerUp(at.x, at.y);
    }
};

void BM_FrogTongueFrame(benchmark::State& state) {
    Game g;
    Pond pond(g);
    g.measure(state, Draw::Kept, [&] { pond.shootAt(700, 900); });
}
BENCHMARK(BM_FrogTongueFrame)->Unit(benchmark::kMillisecond)->Iterations(90);

// The second that a new background fades in over the rain, after a caught butterfly.
void BM_FrogFadeFrame(benchmark::State& state) {
    Game g;
    Pond pond(g);
    pond.shootAt(700, 900);
    g.settleUntil([&] { return pond.scene->tongueCycle().catches(); });
    auto insect = pond.scene->getChild<MovieClip>("t1");
    auto tip = pond.scene->getChild<MovieClip>("she")->getChildByName("rect");
    Point at = pond.scene->globalToLocal(tip->localToGlobal({0, 0}));
    insect->setPosition(at.x, at.y);
    insect->gotoAndStop(2);
    g.settleUntil([&] { return pond.scene->currentDay() == 2; });
    g.measure(state);
}
BENCHMARK(BM_FrogFadeFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

// The bird walking through the meadow, which scrolls under it, with the floating sweets drifting.
void BM_BirdWalkFrame(benchmark::State& state) {
    Game g;
    g.open("sgame4", 40);
    auto scene = g.game().getChild<BirdScene>("scene4");
    Point grass = scene->localToGlobal({-400, 300});
    g.rt.stage().pointerDown(grass.x, grass.y);
    g.rt.stage().pointerUp(grass.x, grass.y);
    g.settle(10);
    g.measure(state);
}
BENCHMARK(BM_BirdWalkFrame)->Unit(benchmark::kMillisecond)->Iterations(90);

}  // namespace
}  // namespace cz

BENCHMARK_MAIN();

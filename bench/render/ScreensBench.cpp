// The game's own screens at 1080 x 1920: one frame of logic plus the repaint
// of what changed (the picture kept as the window keeps it), and beside each
// the same frames with the whole stage drawn from scratch (naive). First, a
// walk through every screen, rendered frame by frame, for the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <functional>

#include "BenchPicture.h"
#include "engine/host/Runtime.h"
#include "shell/GameModule.h"

namespace cz {
namespace {

struct Game : BenchPicture {
    Runtime rt;
    MovieClipPtr root;

    Game() {
        rt.library().loadDirectory("assets/library");
        installShell(rt);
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
    void tap(const DisplayObject& o) {
        Rect b = o.stageBounds();
        rt.stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        frame();
        rt.stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    }
    void open(const char* label, int frames) {
        game().gotoAndStop(label);
        settle(frames);
    }
    // A scene stand-in won: the popup in front with its turning rays.
    void openPopup() {
        open("sgame1", 30);
        tap(*game().getChild<MovieClip>("scene1")->getChildByName("btwin"));
        settle(100);
    }
};

void BM_WalkEveryScreen(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        g.open("start", 300);
        g.open("game1", 120);
        g.open("game2", 60);
        g.openPopup();
        g.open("game1", 60);
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        state.counters["peakRssMB"] = double(use.ru_maxrss) / 1024;
        state.counters["rasterPeakMB"] = double(g.renderer.rasterStats().peakBytes) / (1024 * 1024);
    }
}
BENCHMARK(BM_WalkEveryScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

void screenFrames(benchmark::State& state, Draw draw, const std::function<void(Game&)>& open) {
    Game g;
    open(g);
    for (auto _ : state) g.frame(draw);
    const auto& st = g.renderer.stats();
    if (draw == Draw::Naive) return;
    state.counters["damagedMpx"] = st.damagedArea / 1e6;
    state.counters["rasterised"] = double(st.rasterised);
    state.counters["painted"] = double(st.painted);
    state.counters["reused"] = double(st.reused);
    state.counters["direct"] = double(st.direct);
    const auto& cache = g.renderer.rasterStats();
    state.counters["hitRate"] = double(cache.hits) / double(std::max<size_t>(1, cache.hits + cache.misses));
    state.counters["rasterMB"] = double(cache.bytes) / (1024 * 1024);
}

// Each screen settled first (past its entrance), then 90 frames: three seconds of the game.
#define SCREEN_BENCH(name, ...)                                          \
    void BM_##name(benchmark::State& s) {                                \
        screenFrames(s, Draw::Kept, [](Game& g) { __VA_ARGS__; });       \
    }                                                                    \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->Iterations(90); \
    void BM_##name##Naive(benchmark::State& s) {                         \
        screenFrames(s, Draw::Naive, [](Game& g) { __VA_ARGS__; });      \
    }                                                                    \
    BENCHMARK(BM_##name##Naive)->Unit(benchmark::kMillisecond)->Iterations(90);

SCREEN_BENCH(TitleFrame, g.open("start", 600))
SCREEN_BENCH(CarouselFrame, g.open("game1", 60))
SCREEN_BENCH(WorkshopFrame, g.open("game2", 60))
SCREEN_BENCH(SceneFrame, g.open("sgame1", 60))
SCREEN_BENCH(PopupFrame, g.openPopup())

}  // namespace
}  // namespace cz

BENCHMARK_MAIN();

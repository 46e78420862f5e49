// The game's own screens at 1080 x 1920: one frame of logic plus the repaint
// of what changed, while the title's animals wave and while the carousel idles.
#include <benchmark/benchmark.h>

#include "app/GameInstall.h"
#include "engine/host/Runtime.h"
#include "engine/render/cairo/CairoPicture.h"

namespace cz {
namespace {

struct Game {
    Runtime rt;
    CairoPicture drawn{1080, 1920};
    MovieClipPtr root;

    Game() {
        rt.library().loadDirectory("assets/library");
        installGame(rt);
        root = rt.library().instantiate("Main");
        root->setName("root");
        rt.stage().addChild(root);
        root->constructFirstFrame();
    }
    MovieClip& game() { return *root->getChild<MovieClip>("game"); }
    void frame() {
        rt.step();
        drawn.render(rt.stage());
    }
    void settle(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
};

// Settles on a screen of the game clip, then measures its frames.
void screenFrames(benchmark::State& state, const char* label, int settleFrames) {
    Game g;
    g.settle(20);
    g.game().gotoAndStop(label);
    g.settle(settleFrames);
    for (auto _ : state) g.frame();
    const auto& st = g.drawn.renderer.stats();
    state.counters["damagedMpx"] = st.damagedArea / 1e6;
    state.counters["rasterised"] = double(st.rasterised);
    state.counters["painted"] = double(st.painted);
    state.counters["reused"] = double(st.reused);
}

void BM_TitleFrame(benchmark::State& state) { screenFrames(state, "start", 150); }
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_CarouselFrame(benchmark::State& state) { screenFrames(state, "game1", 60); }
BENCHMARK(BM_CarouselFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace cz

BENCHMARK_MAIN();

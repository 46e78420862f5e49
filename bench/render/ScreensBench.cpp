// The game's own screens at 1080 x 1920: one frame of logic plus the repaint
// of what changed, while the title's animals wave, while the carousel idles,
// while the dog leaps through its hoop and while the rabbit dances among five
// faces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "engine/host/Runtime.h"
#include "engine/render/DisplayRenderer.h"
#include "engine/render/cairo/CairoCanvas.h"
#include "scenes/ScenesModule.h"
#include "scenes/dog/DogScene.h"
#include "scenes/rabbit/RabbitScene.h"
#include "shell/DarkScene.h"
#include "shell/GameModule.h"

namespace cz {
namespace {

struct Game {
    Runtime rt;
    Fonts fonts = Fonts::debian();
    DisplayRenderer renderer{fonts};
    BitmapData picture{1080, 1920, false};
    CairoCanvas canvas{picture};
    MovieClipPtr root;

    Game() {
        rt.library().loadDirectory("assets/library");
        installShell(rt);
        installScenes(rt);
        renderer.installTextMeasurer(canvas);
        root = rt.library().instantiate("Main");
        root->setName("root");
        rt.stage().addChild(root);
        root->constructFirstFrame();
    }
    MovieClip& game() { return *root->getChild<MovieClip>("game"); }
    void frame() {
        rt.step();
        renderer.render(rt.stage(), canvas);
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
    // Frames of the benchmark loop, each timed; the median goes with the counters.
    void measure(benchmark::State& state) {
        std::vector<double> ms;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
        state.counters["medianMs"] = ms[ms.size() / 2];
        counters(state);
    }
    void counters(benchmark::State& state) {
        const auto& st = renderer.stats();
        state.counters["damagedMpx"] = st.damagedArea / 1e6;
        state.counters["rasterised"] = double(st.rasterised);
        state.counters["painted"] = double(st.painted);
        state.counters["reused"] = double(st.reused);
    }
};

// Settles on a screen of the game clip, then measures its frames.
void screenFrames(benchmark::State& state, const char* label, int settleFrames) {
    Game g;
    g.settle(20);
    g.game().gotoAndStop(label);
    g.settle(settleFrames);
    g.measure(state);
}

void BM_TitleFrame(benchmark::State& state) { screenFrames(state, "start", 150); }
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_CarouselFrame(benchmark::State& state) { screenFrames(state, "game1", 60); }
BENCHMARK(BM_CarouselFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

// The first 45 frames of the hoop trick: the dog runs, leaps and turns through the hoop.
void BM_DogTrickFrame(benchmark::State& state) {
    Game g;
    g.settle(20);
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
    g.settle(20);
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

}  // namespace
}  // namespace cz

BENCHMARK_MAIN();

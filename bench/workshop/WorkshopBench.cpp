// The workshop at 1080 x 1920 on one core, on the real library: a cutting
// step (the pointer moved along a cut line: projection, trail, erase band and
// scraps, then the repaint) and a brush step (a pointer move painting into
// the cup, then the repaint) over 500 and 5,000 strokes already on the part,
// in one colour and with the rainbow; the memory a part's strokes take, from
// 100 to 10,000; and a snapshot of a painted part as a transfer clip takes it.
// Each step is one frame: its logic, then the repaint of what changed, timed
// on its own; the median goes with the counters.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <vector>

#include "app/GameInstall.h"
#include "engine/display/Bitmap.h"
#include "engine/host/GameStart.h"
#include "engine/host/Runtime.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/cairo/CairoPicture.h"
#include "game/PartPath.h"
#include "tests/support/CraftHands.h"
#include "workshop/Snapshot.h"

namespace cz {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

size_t heapBytes() { return mallinfo2().uordblks; }

struct Workshop {
    CairoPicture picture{1080, 1920};
    Runtime rt;
    MovieClipPtr root;
    test::CraftHands hands{rt, [this](int n) { frames(n); }};

    explicit Workshop(int animal) {
        rt.setDrawer(std::make_unique<CanvasDrawer>(std::make_unique<CairoCanvas>(1, 1), picture.renderer));
        HostOptions options;
        options.library = "assets/library";
        GameHooks hooks;
        hooks.install = installGame;
        root = startGame(rt, options, hooks, std::cerr);
        frames(20);
        root->props().set("doid", animal);
        root->getChild<MovieClip>("game")->gotoAndStop("game2");
        frames(70);
    }
    void frame() {
        rt.step();
        picture.render(rt.stage());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // One frame after a pointer move to `p`, timed.
    double movedTo(Point p) {
        auto t0 = Clock::now();
        rt.stage().pointerMove(p.x, p.y);
        frame();
        return msSince(t0);
    }
    WorkshopScene& scene() { return hands.scene(); }
    MovieClip& cup() { return requirePart<MovieClip>(scene().boxb(), "hst"); }
    Shape& painting() { return *cup().props().objectAs<Shape>("sp"); }
};

// Strokes 100 wide of 20 segments each, wandering over the cup, as the brush leaves them.
void addStrokes(Shape& sp, const Rect& area, int count, int seed) {
    Graphics& g = sp.graphics();
    for (int i = 0; i < count; ++i) {
        int k = seed + i;
        double x = area.x + area.width * (0.5 + 0.45 * std::sin(k * 1.7)),
               y = area.y + area.height * (0.5 + 0.45 * std::cos(k * 2.3));
        g.lineStyle(100, 0x1781FF + (k % 7) * 0x101010);
        g.moveTo(x, y);
        for (int s = 0; s < 20; ++s) {
            x += 14 * std::sin(k + s * 0.4);
            y += 14 * std::cos(k * 0.7 + s * 0.4);
            g.lineTo(x, y);
        }
    }
}

// The elephant's first sheet, its first line cut pot by pot; the move between
// two pots is split in three, as a finger moves.
void BM_CutStep(benchmark::State& state) {
    Workshop w(1);
    w.hands.choose(1);
    std::vector<double> ms;
    MovieClip* line = &w.hands.guide();
    int pot = 2, part = 0;
    w.hands.press(w.hands.centre(*w.scene().cirMc));
    w.frame();
    for (auto _ : state) {
        if (pot >= line->numChildren()) {
            state.PauseTiming();
            w.hands.release({0, 0});
            w.frames(40);  // the piece slides aside; the next line, or the next sheet
            if (!w.scene().toolMc->visible()) w.hands.choose(++part % 2 ? 3 : 4);
            line = &w.hands.guide();
            pot = 2;
            w.hands.press(w.hands.centre(*w.scene().cirMc));
            w.frame();
            state.ResumeTiming();
        }
        Point a = w.hands.origin(*line->getChildAt(pot - 1)), b = w.hands.origin(*line->getChildAt(pot));
        int step = int(state.iterations()) % 3 + 1;
        double f = step / 3.0 - (step == 3 ? 1 / std::hypot(b.x - a.x, b.y - a.y) : 0);
        ms.push_back(w.movedTo({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}));
        if (step == 3) ++pot;
    }
    state.counters["medianMs"] = median(ms);
}
BENCHMARK(BM_CutStep)->Unit(benchmark::kMillisecond)->Iterations(150);

// The cup at painting with `strokes` on it, then a stroke painted across it.
void brushSteps(benchmark::State& state, bool rainbow) {
    Workshop w(1);
    w.hands.cutAll();
    w.hands.glueAll();
    Rect area = requirePart<MovieClip>(w.cup(), "maskMc").localBounds();
    addStrokes(w.painting(), area, int(state.range(0)), 0);
    if (rainbow) w.hands.tap(w.hands.centre(requirePart<MovieClip>(*w.scene().box1, "bt11")));
    w.frames(3);
    Rect b = w.cup().stageBounds();
    Point from{b.x + b.width * 0.3, b.y + b.height * 0.45};
    w.hands.press(from);
    w.frame();
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        if (++i % 30 == 0) {  // the finger lifts and presses again: a new stroke
            state.PauseTiming();
            w.hands.release(from);
            w.frame();
            w.hands.press(from);
            w.frame();
            state.ResumeTiming();
        }
        double t = i * 0.21;
        ms.push_back(w.movedTo({from.x + b.width * 0.2 * std::sin(t), from.y + b.height * 0.15 * std::cos(t * 0.8)}));
    }
    state.counters["medianMs"] = median(ms);
    state.counters["strokes"] = double(w.painting().graphics().paths().size());
}
void BM_BrushStep(benchmark::State& state) { brushSteps(state, false); }
BENCHMARK(BM_BrushStep)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(120);
void BM_RainbowBrushStep(benchmark::State& state) { brushSteps(state, true); }
BENCHMARK(BM_RainbowBrushStep)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(120);

// What a part's strokes take: their vectors and what the renderer keeps of them
// (the bake), from the heap before and after they are painted and drawn; the
// time is of no interest.
void BM_PaintingMemory(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Workshop w(1);
        w.hands.cutAll();
        w.hands.glueAll();
        Rect area = requirePart<MovieClip>(w.cup(), "maskMc").localBounds();
        w.frames(3);
        size_t before = heapBytes();
        int strokes = int(state.range(0));
        for (int done = 0; done < strokes; done += 100) {
            addStrokes(w.painting(), area, std::min(100, strokes - done), done);
            w.frame();  // painted over several frames, as a child paints
        }
        w.frames(3);
        state.counters["partMB"] = double(heapBytes() - before) / (1024 * 1024);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintingMemory)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A transfer clip's snapshot of the painted cup: the bitmap of its bounds,
// filled white, the painting drawn in (from the stage renderer's bake).
void BM_Snapshot(benchmark::State& state) {
    Workshop w(1);
    w.hands.cutAll();
    w.hands.glueAll();
    Rect area = requirePart<MovieClip>(w.cup(), "maskMc").localBounds();
    addStrokes(w.painting(), area, int(state.range(0)), 0);
    w.frames(3);
    Shape& sp = w.painting();
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Snapshot::Frame f;
        auto copy = Snapshot::take(sp, w.rt.drawer(), f);
        benchmark::DoNotOptimize(copy->data());
        ms.push_back(msSince(t0));
        state.counters["pixels"] = double(f.width) * f.height;
    }
    state.counters["medianMs"] = median(ms);
}
BENCHMARK(BM_Snapshot)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace cz

BENCHMARK_MAIN();

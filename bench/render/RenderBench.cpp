// Rendering at 1080 x 1920 on one core: an unchanged frame, a moving 200 x 200
// object, a brush stroke step after 500 strokes, and a full repaint of a
// 300-path scene with the caches against the naive full redraw.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/display/Shape.h"
#include "engine/host/Runtime.h"
#include "engine/render/cairo/CairoPicture.h"

namespace cz {
namespace {

struct Scene {
    Runtime rt;
    CairoPicture drawn{1080, 1920};
    DisplayRenderer& renderer = drawn.renderer;
    CairoCanvas& canvas = drawn.canvas;
    std::shared_ptr<Sprite> mover;
    std::shared_ptr<Shape> brush;

    Scene() {
        renderer.setBackground(Color::fromRgb(0xE9F8FF));
        auto sky = std::make_shared<Shape>();
        Paint p;
        p.kind = Paint::Kind::Linear;
        p.p1 = {0, 1920};
        p.stops = {{0, Color::fromRgb(0xBDE8FF)}, {1, Color::fromRgb(0xE9F8FF)}};
        sky->graphics().beginPaintFill(p);
        sky->graphics().drawRect(0, 0, 1080, 1920);
        rt.stage().addChild(sky);
        // 299 more paths: rounded cards, outlined circles and curvy blobs.
        for (int i = 0; i < 299; ++i) {
            auto s = std::make_shared<Shape>();
            auto& g = s->graphics();
            g.lineStyle(6, 0x4A3B2F);
            g.beginFill(i % 3 == 0 ? 0xFF8A3D : i % 3 == 1 ? 0x6CC24A : 0xFFD23F);
            if (i % 3 == 0)
                g.drawRoundRect(0, 0, 120, 90, 30);
            else if (i % 3 == 1)
                g.drawCircle(40, 40, 40);
            else {
                g.moveTo(0, 40);
                for (int k = 0; k < 8; ++k) g.curveTo(20 + k * 20, (k % 2) ? -20 : 80, 40 + k * 20, 40);
                g.lineTo(0, 40);
            }
            s->setPosition((i * 137) % 1000, (i * 211) % 1850);
            rt.stage().addChild(s);
        }
        mover = std::make_shared<Sprite>();
        mover->graphics().lineStyle(6, 0x4A3B2F);
        mover->graphics().beginFill(0x9DB4CF);
        mover->graphics().drawRoundRect(0, 0, 200, 200, 40);
        mover->setPosition(300, 600);
        rt.stage().addChild(mover);
        brush = std::make_shared<Shape>();
        brush->graphics().lineStyle(40, 0xF7A8C4);
        brush->graphics().moveTo(200, 1200);
        for (int i = 0; i < 500; ++i) strokeStep(i);
        rt.stage().addChild(brush);
        renderer.render(rt.stage(), canvas);
    }
    void strokeStep(int i) {
        brush->graphics().lineTo(200 + 300 * std::sin(i * 0.05), 1200 + 200 * std::cos(i * 0.031));
    }
};

void BM_UnchangedFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.renderer.render(s.rt.stage(), s.canvas));
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMillisecond);

void BM_Move200x200(benchmark::State& state) {
    Scene s;
    int f = 0;
    for (auto _ : state) {
        s.mover->setX(300 + 5 * (f++ % 40));
        s.renderer.render(s.rt.stage(), s.canvas);
    }
}
BENCHMARK(BM_Move200x200)->Unit(benchmark::kMillisecond);

void BM_StrokeStepAfter500(benchmark::State& state) {
    Scene s;
    int i = 500;
    for (auto _ : state) {
        s.strokeStep(i++);
        s.renderer.render(s.rt.stage(), s.canvas);
    }
}
BENCHMARK(BM_StrokeStepAfter500)->Unit(benchmark::kMillisecond);

void BM_FullRepaintCached(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.renderer.setBackground(Color::fromRgb(0xE9F8FF));  // asks for a full repaint
        s.renderer.render(s.rt.stage(), s.canvas);
    }
}
BENCHMARK(BM_FullRepaintCached)->Unit(benchmark::kMillisecond);

void BM_FullRedrawNaive(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.canvas.clear(Color::fromRgb(0xE9F8FF));
        for (auto& k : s.rt.stage().children()) s.renderer.renderFull(*k, s.canvas, Matrix{});
    }
}
BENCHMARK(BM_FullRedrawNaive)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cz

BENCHMARK_MAIN();

// Rendering at 1080 x 1920 on one core: an unchanged frame, a moving 200 x 200
// object, a brush stroke step after 500 strokes, a full repaint of a 300-path
// scene with the caches; a world of 3,000 objects scrolling past the screen;
// a painting of 10,000 strokes on a character that turns and hops. Each
// beside its naive full redraw.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchPicture.h"
#include "engine/host/Runtime.h"

namespace cz {
namespace {

struct Scene : BenchPicture {
    Runtime rt;
    std::shared_ptr<Sprite> mover;
    std::shared_ptr<Shape> brush;

    Scene() : BenchPicture(Color::fromRgb(0xE9F8FF)) {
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
            auto s = benchShape(i, 120);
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

// A fixed number of steps, so that the brush has 500 to 600 segments whatever
// the machine.
void BM_StrokeStepAfter500(benchmark::State& state) {
    Scene s;
    int i = 500;
    for (auto _ : state) {
        s.strokeStep(i++);
        s.renderer.render(s.rt.stage(), s.canvas);
    }
}
BENCHMARK(BM_StrokeStepAfter500)->Unit(benchmark::kMillisecond)->Iterations(100);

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
    for (auto _ : state) s.draw(Draw::Naive, s.rt.stage());
}
BENCHMARK(BM_FullRedrawNaive)->Unit(benchmark::kMillisecond);

// 3,000 cards, circles and blobs over four screens' height; a quarter of them
// on the screen at a time while the world scrolls by a few pixels a frame.
struct ScrollWorld : BenchPicture {
    Runtime rt;
    std::shared_ptr<Sprite> world = std::make_shared<Sprite>();

    ScrollWorld() : BenchPicture(Color::fromRgb(0xE9F8FF)) {
        for (int i = 0; i < 3000; ++i) {
            auto s = benchShape(i, 70);
            s->setPosition((i * 137) % 1020, (i * 211) % 7680);
            world->addChild(s);
        }
        rt.stage().addChild(world);
        renderer.render(rt.stage(), canvas);
    }
    void step(int f) { world->setY(-std::fmod(f * 4.7, 5760.0)); }
};

// Frames of a scene that moves by `step`, drawn one way or the other.
template <class Scene>
void movingFrames(benchmark::State& state, Draw draw) {
    Scene s;
    int f = 0;
    for (auto _ : state) {
        s.step(++f);
        s.draw(draw, s.rt.stage());
    }
    if (draw == Draw::Kept) {
        const auto& st = s.renderer.stats();
        state.counters["painted"] = double(st.painted);
        state.counters["culled"] = double(st.culled);
        state.counters["direct"] = double(st.direct);
        state.counters["rasterised"] = double(st.rasterised);
        state.counters["inexact"] = double(st.inexact);
        state.counters["damagedMpx"] = st.damagedArea / 1e6;
    }
}

void BM_ScrollWorld3000(benchmark::State& state) { movingFrames<ScrollWorld>(state, Draw::Kept); }
BENCHMARK(BM_ScrollWorld3000)->Unit(benchmark::kMillisecond)->Iterations(120);
void BM_ScrollWorld3000Naive(benchmark::State& state) { movingFrames<ScrollWorld>(state, Draw::Naive); }
BENCHMARK(BM_ScrollWorld3000Naive)->Unit(benchmark::kMillisecond)->Iterations(30);

// A child's painting as the workshop leaves it: 10,000 broad strokes (100
// wide, round caps and joins, rainbow colours), one path each, painted frame
// by frame at the painting's place and clipped by the part's outline; then
// the part worn by a character that turns and hops.
struct PaintedCharacter : BenchPicture {
    Runtime rt;
    std::shared_ptr<Sprite> character = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> part = std::make_shared<Sprite>();
    std::shared_ptr<Shape> painting = std::make_shared<Shape>();

    PaintedCharacter() : BenchPicture(Color::fromRgb(0xE9F8FF)) {
        auto outline = std::make_shared<Shape>();
        outline->graphics().beginFill(0);
        outline->graphics().drawRoundRect(-260, -300, 520, 600, 160);
        part->addChild(outline);
        part->addChild(painting);
        painting->setMask(outline);
        character->addChild(part);
        character->setPosition(540, 960);
        rt.stage().addChild(character);
        const std::uint32_t rainbow[] = {0xFF5294, 0xD663D3, 0x7ADAFC, 0xFFCE00, 0x3CAA6D};
        for (int i = 0; i < 10000; ++i) {
            auto& g = painting->graphics();
            g.lineStyle(100, rainbow[i % 5]);
            double x = std::fmod(i * 37.0, 560) - 280, y = std::fmod(i * 53.0, 640) - 320;
            g.moveTo(x, y);
            g.lineTo(x + 40 * std::sin(i * 0.3), y + 30 * std::cos(i * 0.7));
            g.lineTo(x + 70 * std::sin(i * 0.5), y + 20);
            if (i % 20 == 0) renderer.render(rt.stage(), canvas);
        }
        renderer.render(rt.stage(), canvas);
        character->setScale(0.5);  // worn in a play scene
        renderer.render(rt.stage(), canvas);
    }
    void step(int f) {
        character->setRotation(10 * std::sin(f * 0.21));
        character->setY(960 - 80 * std::abs(std::sin(f * 0.13)));
    }
};

void BM_Painting10000TurnsAndHops(benchmark::State& state) { movingFrames<PaintedCharacter>(state, Draw::Kept); }
BENCHMARK(BM_Painting10000TurnsAndHops)->Unit(benchmark::kMillisecond)->Iterations(60);
void BM_Painting10000TurnsAndHopsNaive(benchmark::State& state) { movingFrames<PaintedCharacter>(state, Draw::Naive); }
BENCHMARK(BM_Painting10000TurnsAndHopsNaive)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace cz

BENCHMARK_MAIN();

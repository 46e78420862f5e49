// One frame of game logic over a tree of 2,000 objects: 100 playing clips, 20
// running tweens, and a pointer hit test.
#include <benchmark/benchmark.h>

#include "engine/display/Shape.h"
#include "engine/host/Runtime.h"

namespace cz {
namespace {

// The dot rises 30 units by frame 12 and is back at its start by frame 24, so a looping clip shows
// no jump.
const char* kLibrary = R"({ "symbols": {
  "bench_dot": { "shapes": [ { "circle": [0, 0, 10], "fill": "#FFD23F", "stroke": "#4A3B2F" } ] },
  "bench_clip": { "frames": 24, "layers": [ { "keys": [
      { "frame": 1, "items": [ { "symbol": "bench_dot", "name": "d" } ], "tween": "quadOut" },
      { "frame": 12, "items": [ { "symbol": "bench_dot", "name": "d", "y": -30 } ], "tween": "quadIn" },
      { "frame": 24, "items": [ { "symbol": "bench_dot", "name": "d" } ] } ] } ] }
} })";

void BM_LogicFrame(benchmark::State& state) {
    Runtime rt;
    rt.library().loadText(kLibrary, "bench.json");
    auto world = std::make_shared<Sprite>();
    rt.stage().addChild(world);
    int objects = 0;
    // 100 playing clips of two objects each (clip + dot + its shape = 3).
    for (int i = 0; i < 100; ++i) {
        auto c = rt.library().create("bench_clip");
        // Ten clips to a row: clip 37 lands at x = 10 + 7 * 100 = 710 and y = 10 + 3 * 180 = 550.
        c->setPosition(10 + (i % 10) * 100, 10 + (i / 10) * 180);
        world->addChild(c);
        objects += 3;
    }
    // The rest as groups of still shapes.
    while (objects < 2000) {
        auto g = std::make_shared<Sprite>();
        // Nine shapes and their group add ten objects, so 170 groups take the count from 300 to
        // 2,000. Stopping the shapes at 1,999 leaves room for the group itself, which is counted
        // after this loop.
        for (int k = 0; k < 9 && objects < 1999; ++k) {
            auto s = std::make_shared<Shape>();
            s->graphics().beginFill(0x8BD36B);
            s->graphics().drawRect(0, 0, 20, 20);
            s->setPosition(k * 25, 0);
            g->addChild(s);
            ++objects;
        }
        g->setPosition(objects % 1000, (objects / 10) % 1900);
        world->addChild(g);
        ++objects;
    }
    std::vector<Connection> tweens;
    auto restart = [&](int i) {
        auto target = world->getChildAt(i);
        TweenOptions o;
        o.yoyo = true;
        o.repeat = -1;
        tweens.push_back(rt.tweens().to(target, 1.0, {{Prop::x, target->x() + 50}, {Prop::alpha, 0.5}}, o));
    };
    // The clips hold child indexes 0 to 99, so 100 to 119 are the first twenty groups: the tweens
    // move still shapes, not playing clips.
    for (int i = 0; i < 20; ++i) restart(100 + i);
    for (auto _ : state) {
        rt.step();
        // Handing the result over keeps the hit test from being optimised away as unused work.
        benchmark::DoNotOptimize(rt.stage().hitTarget(540, 960));
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_LogicFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cz

BENCHMARK_MAIN();

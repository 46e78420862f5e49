// Every kind of registration a screen makes ends when the screen is disposed,
// also while something else still holds the screen: it is never called again.
#include <gtest/gtest.h>

#include <map>

#include "engine/display/Sprite.h"
#include "engine/host/Runtime.h"
#include "game/Screen.h"
#include "game/ScreenSolution.h"
#include "game/Ticker.h"
#include "tests/support/Drive.h"

namespace cz {
namespace {

using Counts = std::map<std::string, int>;

// Registers a callback of each kind from ready(), each raising a counter of its own. The test
// shows this worker inside a two-frame game, sets off the sources of those callbacks, leaves the
// frame so that the worker is disposed, and sets them off again, expecting no counter to move. The
// counters belong to the test and are reached through n, which has to be set before the first
// callback fires.
struct Worker : Screen {
    void ready() override {
        // shared_from_this() needs an object already owned by a shared pointer, so this cannot
        // move to a constructor. The two method listeners below take that owner.
        auto self = std::static_pointer_cast<Worker>(shared_from_this());
        onClick(bt, [this] { ++(*n)["click"]; });
        listen(Runtime::current()->stage(), "ping", [this] { ++(*n)["stage event"]; });
        onEnterFrame([this] { ++(*n)["enter frame"]; });
        onTick([this](double, double) { ++(*n)["tick"]; });
        Ticker::getInstance().addListener(&Worker::tickMethod, self);
        onResize([this] { ++(*n)["resize"]; });
        ScreenSolution::getInstance().addListener(&Worker::resizeMethod, self);
        after(5000, [this] { ++(*n)["timeout"]; });
        every(100, [this] { ++(*n)["interval"]; });
        delay(5, [this] { ++(*n)["delayed call"]; });
        TweenOptions counted;
        counted.onUpdate = [this] { ++(*n)["tween"]; };
        // The length of 20, like the second wait of 20 in the sequence, keeps work outstanding at
        // the moment of disposal; a callback that had already finished would prove nothing.
        tween(*bt, 20, {{Prop::x, 500}}, counted);
        sequence({SequenceStep::wait(0.1), SequenceStep::then([this] { ++(*n)["sequence"]; }), SequenceStep::wait(20),
                  SequenceStep::then([this] { ++(*n)["sequence"]; })});
    }
    void tickMethod(PropertyBag&) { ++(*n)["tick method"]; }
    void resizeMethod(PropertyBag&) { ++(*n)["resize method"]; }

    Part<MovieClip> bt{this, "bt"};
    Counts* n = nullptr;
};

TEST(ScreenScope, EndsEveryKindOfRegistrationWhenTheScreenIsDisposed) {
    Runtime rt;
    ASSERT_TRUE(rt.library().loadText(R"({ "symbols": {
      "game": { "layers": [ { "keys": [ { "frame": 1, "items": [ { "symbol": "worker", "name": "worker" } ] },
                                        { "frame": 2 } ] } ], "actions": { "1": ["stop"], "2": ["stop"] } },
      "worker": { "items": [ { "symbol": "button", "name": "bt", "x": 100, "y": 100 } ] },
      "button": { "shapes": [ { "rect": [-50, -50, 100, 100], "fill": "#FF8A3D" } ] }
    } })",
                                      "scope.json"))
        << rt.library().errorText();
    Counts n;
    // A factory instead of registerClass<Worker>, because each new worker must be handed the
    // counters.
    rt.library().registerClass("worker", [&n] {
        auto w = std::make_shared<Worker>();
        w->n = &n;
        return w;
    });
    auto driver = std::make_shared<Sprite>();
    Ticker::getInstance().init(*driver);
    auto game = rt.library().create("game");
    rt.stage().addChild(game);
    auto worker = game->getChild<Worker>("worker");  // held after it is left
    auto bt = worker->getChildByName("bt");
    ASSERT_TRUE(worker && bt);

    // The click is sent straight to the button, so it still reaches it after the worker has left
    // the stage.
    auto poke = [&] {
        test::runFrames(rt, 10);
        rt.stage().dispatchEvent("ping");
        PointerEvent click(PointerEvent::CLICK, 0, 0);
        bt->dispatchEvent(click);
        ScreenSolution::getInstance().update(1080, 1920);
    };
    poke();
    // "timeout" and "delayed call" are left out: they are long delays, meant to be still waiting
    // when the screen goes.
    for (const char* kind : {"click", "stage event", "enter frame", "tick", "tick method", "resize", "resize method",
                             "interval", "tween", "sequence"})
        EXPECT_GT(n[kind], 0) << kind;

    game->gotoAndStop(2);
    ASSERT_TRUE(worker->isDisposed());
    const Counts left = n;
    for (int i = 0; i < 30; ++i) poke();
    // Comparing whole maps also catches a late first call, since a new "timeout" key would make
    // them differ.
    EXPECT_EQ(n, left);
    // Counts what is still registered, which would reveal a callback that stays stored without
    // firing.
    EXPECT_EQ(worker->scope().liveCount(), 0u);
    EXPECT_EQ(Ticker::getInstance().listenerCount(), 0u);
    EXPECT_EQ(ScreenSolution::getInstance().listenerCount(), 0u);
    EXPECT_EQ(rt.timers().pending(), 0u);
    EXPECT_EQ(rt.tweens().activeCount(), 0u);
    EXPECT_FALSE(rt.stage().hasEventListener("ping"));
}

}  // namespace
}  // namespace cz

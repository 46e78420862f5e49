// Leaving a screen ends everything it started, and calls already queued for a
// disposed object are skipped.
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestKit.h"
#include "engine/display/Sprite.h"

namespace cz::test {
namespace {

// Callbacks bump counters while a Runtime is stepped by hand, and the tests check that those
// counters stand still once the owner is gone. The first test starts many kinds of work from one
// screen, drops the screen, takes a snapshot of Counts and expects it to hold. The middle tests
// use weak pointers and parent links to see what is freed when a runtime, a parent or a masked
// object goes away. The last one, run for each QueuedCase, queues a disposal just ahead of a call
// on the same object and expects the call to be skipped.
struct Counts {
    int self = 0, other = 0, stage = 0, stagePointer = 0, enterFrame = 0, timer = 0, interval = 0, delayed = 0,
        tweenSelf = 0, tweenOther = 0, tweenUnowned = 0, sequence = 0, sequenceTween = 0, frameScript = 0,
        partInterval = 0;
    // Equality compares these references and nothing else, so a counter left out here could change
    // without failing the test. A new counter has to be added here and in the printer below.
    auto tie() const {
        return std::tie(self, other, stage, stagePointer, enterFrame, timer, interval, delayed, tweenSelf, tweenOther,
                        tweenUnowned, sequence, sequenceTween, frameScript, partInterval);
    }
    bool operator==(const Counts& o) const { return tie() == o.tie(); }
};

// GoogleTest uses this for the values of a failed comparison, so the message shows by name which
// kind of callback ran.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "self " << c.self << ", other " << c.other << ", stage " << c.stage << ", stagePointer "
               << c.stagePointer << ", enterFrame " << c.enterFrame << ", timer " << c.timer << ", interval "
               << c.interval << ", delayed " << c.delayed << ", tweenSelf " << c.tweenSelf << ", tweenOther "
               << c.tweenOther << ", tweenUnowned " << c.tweenUnowned << ", sequence " << c.sequence
               << ", sequenceTween " << c.sequenceTween << ", frameScript " << c.frameScript << ", partInterval "
               << c.partInterval;
}

TEST(Disposal, LeavingAScreenEndsEverythingItStarted) {
    Runtime rt;
    // Frame 2 of "game" is an empty keyframe, so moving there takes the screen away. Both frames
    // stop, which keeps the screen up until play() is called. The screen itself has two frames and
    // no stop.
    ASSERT_TRUE(load(rt, R"({ "symbols": {
      "game": { "layers": [ { "keys": [
          { "frame": 1, "items": [ { "symbol": "screen", "name": "screen" } ] },
          { "frame": 2 } ] } ],
        "actions": { "1": ["stop"], "2": ["stop"] } },
      "screen": { "frames": 2, "items": [ { "symbol": "part", "name": "part" } ] },
      "part": {}
    } })"));
    auto other = std::make_shared<Sprite>();
    rt.stage().addChild(other);
    Counts n;

    // Classes are registered before onStage builds "game", because the factories have to be known
    // when the screen and its part are made.
    rt.library().registerClass("part", [&n] {
        auto clip = std::make_shared<MovieClip>();
        // The script stored in the clip captures a raw pointer. A shared one would make the clip
        // hold itself, and it would not be freed.
        MovieClip* self = clip.get();
        clip->addFrameScript(1, [self, &n] { everyMs(*self, 100, [&n] { ++n.partInterval; }); });
        return clip;
    });
    rt.library().registerClass("screen", [&] {
        auto clip = std::make_shared<MovieClip>();
        MovieClip* self = clip.get();
        clip->addFrameScript(2, [&n] { ++n.frameScript; });
        clip->addFrameScript(1, [self, &n, &rt, other] {
            // The script belongs to frame 1 of a two-frame clip, so it can run again when the
            // timeline comes round. The flag keeps the listeners, timers and tweens from being
            // started twice.
            if (self->props().flag("started")) return;
            self->props().set("started", true);
            // Tween targets are passed as shared pointers. This one stays local to the script, and
            // no callback captures it.
            DisplayObjectPtr me = self->shared_from_this();
            self->listen(*self, "ping", [&n](Event&) { ++n.self; });
            // The other sprite and the stage outlive the screen, so a listener left on them would
            // still be reached by the second round of events.
            self->listen(*other, "ping", [&n](Event&) { ++n.other; });
            self->listen(rt.stage(), "ping", [&n](Event&) { ++n.stage; });
            self->listen(rt.stage(), PointerEvent::DOWN, [&n](Event&) { ++n.stagePointer; });
            self->listen(*self, Event::ENTER_FRAME, [&n](Event&) { ++n.enterFrame; });
            // At 30 frames a second, the 31 steps before the first check make about one second, so
            // this timer and the 2.5 s call are still waiting. The 200 steps after the screen has
            // gone make about 6.7 seconds, long enough for both to show up if they had survived.
            afterMs(*self, 3000, [&n] { ++n.timer; });
            everyMs(*self, 100, [&n] { ++n.interval; });
            delayed(*self, 2.5, [&n] { ++n.delayed; });
            // Three ownership cases: a tween of the screen held by the screen, a tween of another
            // object held by the screen, and a tween of the screen that nobody holds.
            TweenOptions onSelf, onOther, unowned;
            onSelf.onUpdate = [&n] { ++n.tweenSelf; };
            onOther.onUpdate = [&n] { ++n.tweenOther; };
            unowned.onUpdate = [&n] { ++n.tweenUnowned; };
            tweenTo(*self, me, 5, {{Prop::x, 500}}, onSelf);
            // Here the target stays alive, so disposing the target cannot end the tween; that has
            // to come from the screen that owns it.
            tweenTo(*self, other, 5, {{Prop::y, 300}}, onOther);
            (void)rt.tweens().to(me, 5, {{Prop::alpha, 0}}, unowned);  // ends with its object
            TweenOptions longStep;
            longStep.onUpdate = [&n] { ++n.sequenceTween; };
            // After 0.3 s the first step is over and its callback has counted once, so the 10 s
            // tween is running when the screen goes. The second callback would be due after 10.3
            // s, so sequenceTween and the active tween count are what would reveal a sequence that
            // went on.
            owned(*self, rt.tweens().sequence({
                             SequenceStep::tween(other, 0.3, {{Prop::rotation, 10}}),
                             SequenceStep::then([&n] { ++n.sequence; }),
                             SequenceStep::tween(other, 10, {{Prop::rotation, 90}}, longStep),
                             SequenceStep::then([&n] { ++n.sequence; }),
                         }));
        });
        return clip;
    });

    auto game = onStage(rt, "game");
    auto screen = child(game, "screen");
    auto part = child(screen, "part");
    ASSERT_TRUE(screen && part);
    steps(rt, 30);
    // The casts give the list one element type, since the three pointers are of different classes.
    for (EventDispatcher* d : {static_cast<EventDispatcher*>(screen.get()), static_cast<EventDispatcher*>(other.get()),
                               static_cast<EventDispatcher*>(&rt.stage())})
        d->dispatchEvent("ping");
    rt.postPointer(PointerEvent::DOWN, 10, 10);
    rt.postPointer(PointerEvent::UP, 10, 10);
    // The press and release are posted, not dispatched directly, so a step has to run before
    // stagePointer is read.
    rt.step();

    // Everything was running, bar the two calls due later.
    for (int c : {n.self, n.other, n.stage, n.stagePointer, n.enterFrame, n.interval, n.tweenSelf, n.tweenOther,
                  n.tweenUnowned, n.sequence, n.sequenceTween, n.frameScript, n.partInterval})
        ASSERT_GT(c, 0) << n;
    ASSERT_EQ(n.timer + n.delayed, 0) << n;
    // There must be something live in the scope now, or the zero expected after disposal would
    // prove nothing.
    ASSERT_GT(screen->scope().liveCount(), 0u);

    game->play();
    rt.step();  // the game's timeline drops the screen
    ASSERT_TRUE(screen->isDisposed());
    ASSERT_TRUE(part->isDisposed());
    // Taken after the step that drops the screen, since callbacks may still count early in that
    // step.
    const Counts left = n;

    // The same events as before, so any listener that counted then would count again now. The
    // local pointers keep the disposed screen valid to dispatch on.
    for (EventDispatcher* d : {static_cast<EventDispatcher*>(screen.get()), static_cast<EventDispatcher*>(other.get()),
                               static_cast<EventDispatcher*>(&rt.stage())})
        d->dispatchEvent("ping");
    rt.postPointer(PointerEvent::DOWN, 10, 10);
    rt.postPointer(PointerEvent::UP, 10, 10);
    steps(rt, 200);
    EXPECT_EQ(n, left);
    EXPECT_EQ(screen->scope().liveCount(), 0u);
    EXPECT_EQ(part->scope().liveCount(), 0u);
    // The totals for the whole runtime must be zero too: nothing else in this test starts timers
    // or tweens, so a leftover would have come from the screen or its part.
    EXPECT_EQ(rt.timers().pending(), 0u);
    EXPECT_EQ(rt.tweens().activeCount(), 0u);
    EXPECT_FALSE(rt.stage().hasEventListener("ping"));
    EXPECT_FALSE(rt.stage().hasEventListener(PointerEvent::DOWN));
    EXPECT_FALSE(other->hasEventListener("ping"));
    EXPECT_FALSE(rt.enterFrame().hasEventListener(Event::ENTER_FRAME));
    // Disposed, still valid data.
    EXPECT_EQ(screen->numChildren(), 1);
    EXPECT_EQ(screen->getChildByName("part"), part);
}

// Tearing the runtime down with a finger still on the glass frees the whole tree.
TEST(Disposal, RuntimeEndsWithAPressHeld) {
    // Weak pointers declared outside the loop can look at the stage and sprite after the runtime
    // has gone without keeping them alive.
    std::weak_ptr<Stage> stage;
    std::weak_ptr<DisplayObject> pressed;
    for (bool onAnObject : {false, true}) {
        {
            Runtime rt;
            stage = rt.stagePtr();
            auto s = std::make_shared<Sprite>();
            s->graphics().beginFill(0);
            s->graphics().drawRect(0, 0, 100, 100);
            rt.stage().addChild(s);
            pressed = s;
            rt.stage().pointerDown(onAnObject ? 50 : 500, 500);
            // The pointer has to be down still when the block ends, as no release follows;
            // otherwise the test would cover an ordinary shutdown.
            ASSERT_TRUE(rt.stage().pointerIsDown());
        }
        // By now the local sprite pointer and the runtime are both destroyed, so a stage that is
        // still alive would be held by a loop of shared pointers.
        EXPECT_TRUE(stage.expired()) << (onAnObject ? "on an object" : "on the bare stage");
        EXPECT_TRUE(pressed.expired()) << (onAnObject ? "on an object" : "on the bare stage");
    }
}

// Code may keep a child after its parent has gone (a character handed to the
// popup while its scene is torn down): the child then has no parent, and can
// be put somewhere else.
TEST(Disposal, AChildOutlivingItsParentHasNoParent) {
    Runtime rt;
    auto kept = std::make_shared<Sprite>();
    {
        auto screen = std::make_shared<Sprite>();
        auto holder = std::make_shared<Sprite>();
        screen->addChild(holder);
        holder->addChild(kept);
        rt.stage().addChild(screen);
        // Removal drops the stage's share of the screen. At the closing brace the last local
        // pointers to screen and holder go, while kept lives on through the outer one.
        rt.stage().removeChild(screen);
    }
    // The holder no longer exists, so a parent link that had not been cleared would point at freed
    // memory.
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->stage(), nullptr);
    rt.stage().addChild(kept);
    EXPECT_EQ(kept->stage(), &rt.stage());
}

// An object holds its mask: a mask that leads back to the object is refused,
// so that code cannot make a loop that is never freed.
TEST(Disposal, MasksThatWouldHoldTheirObjectForEverAreRefused) {
    std::weak_ptr<DisplayObject> gone[3];
    {
        auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
        a->addChild(inner);
        a->setMask(a);
        EXPECT_EQ(a->mask(), nullptr) << "itself";
        b->setMask(a);
        // b already holds a as its mask, so accepting b here would close the loop a, b, a.
        a->setMask(b);
        EXPECT_EQ(a->mask(), nullptr) << "its own mask's mask";
        // A parent holds its children, so inner holding a would close a loop through the child
        // list.
        inner->setMask(a);
        EXPECT_EQ(inner->mask(), nullptr) << "its parent";
        // Allowed because a already holds inner as a child: the mask adds a second link in the
        // same direction, not a way back.
        a->setMask(inner);
        EXPECT_EQ(a->mask(), inner) << "a child may mask its parent";
        gone[0] = a;
        gone[1] = b;
        gone[2] = inner;
    }
    // The links that were accepted run from b to a and from a to inner, so all three go when the
    // local pointers do.
    for (auto& g : gone) EXPECT_TRUE(g.expired());
}

// A call into `victim`, queued in the same frame phase as (and behind) a call
// that disposes it, never runs.
struct QueuedCase {
    const char* what;
    // Each starter has to queue kill before call and make both due in the same phase. With the
    // order turned round, call would run while the victim is still alive.
    std::function<void(Runtime&, std::function<void()> kill, DisplayObject& victim, std::function<void()> call)> start;
};

// Names the case in GoogleTest's output, which would otherwise print the struct as raw bytes.
void PrintTo(const QueuedCase& c, std::ostream* os) { *os << c.what; }

class QueuedCalls : public ::testing::TestWithParam<QueuedCase> {};

TEST_P(QueuedCalls, OfADisposedObjectAreSkipped) {
    Runtime rt;
    auto victim = std::make_shared<Sprite>();
    rt.stage().addChild(victim);
    int calls = 0;
    bool killed = false;
    Sprite* raw = victim.get();
    GetParam().start(
        rt,
        [&killed, raw] {
            killed = true;
            raw->dispose();
        },
        *victim, [&calls] { ++calls; });
    steps(rt, 10);
    // Without this check a kill that did not run would go unnoticed, and zero calls could just
    // mean that nothing was due.
    EXPECT_TRUE(killed);
    EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Phases, QueuedCalls,
                         ::testing::Values(QueuedCase{"timeout",
                                                      [](Runtime& rt, auto kill, DisplayObject& v, auto call) {
                                                          (void)rt.timers().setTimeout(50, kill);
                                                          // Equal delays make both timeouts due in the same
                                                          // step, with kill registered first.
                                                          afterMs(v, 50, call);
                                                      }},
                                           QueuedCase{"interval",
                                                      [](Runtime& rt, auto kill, DisplayObject& v, auto call) {
                                                          (void)rt.timers().setTimeout(50, kill);
                                                          everyMs(v, 50, call);
                                                      }},
                                           QueuedCase{"enterFrame",
                                                      [](Runtime& rt, auto kill, DisplayObject& v, auto call) {
                                                          (void)rt.enterFrame().addEventListener(
                                                              Event::ENTER_FRAME, [kill](Event&) { kill(); });
                                                          v.listen(v, Event::ENTER_FRAME, [call](Event&) { call(); });
                                                      }},
                                           QueuedCase{"delayedCall",
                                                      [](Runtime& rt, auto kill, DisplayObject& v, auto call) {
                                                          (void)rt.tweens().delayedCall(0.05, kill);
                                                          delayed(v, 0.05, call);
                                                      }},
                                           QueuedCase{
                                               "tween",
                                               [](Runtime& rt, auto kill, DisplayObject& v, auto call) {
                                                   (void)rt.tweens().delayedCall(0.05, kill);
                                                   TweenOptions o;
                                                   // The delay matches that of kill, so the tween's
                                                   // first update falls due when the disposal does. The
                                                   // tween has no owner and must end with its target.
                                                   o.delay = 0.05;
                                                   o.onUpdate = call;
                                                   (void)rt.tweens().to(v.shared_from_this(), 1, {{Prop::x, 100}}, o);
                                               }}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace cz::test

// Listener lists that change while they are being walked, and dispatch to
// objects that leave the tree (or die) inside their own handlers.
#include <gtest/gtest.h>

#include "EngineTestKit.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"

namespace cz::test {
namespace {

TEST(Listeners, CalledInOrderAdded) {
    Runtime rt;
    Sprite s;
    Log log;
    Connection a = s.addEventListener("ping", [&](Event&) { log.push_back("a"); });
    Connection b = s.addEventListener("ping", [&](Event&) { log.push_back("b"); });
    Connection c = s.addEventListener("ping", [&](Event&) { log.push_back("c"); });
    s.dispatchEvent("ping");
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

TEST(Listeners, ChangesDuringADispatch) {
    Runtime rt;
    Sprite s;
    Log log;
    Connection self, later, added;
    self = s.addEventListener("ping", [&](Event&) {
        log.push_back("self");
        self.disconnect();
    });
    Connection remover = s.addEventListener("ping", [&](Event&) {
        log.push_back("remover");
        later.disconnect();
        if (!added.connected()) added = s.addEventListener("ping", [&](Event&) { log.push_back("added"); });
    });
    later = s.addEventListener("ping", [&](Event&) { log.push_back("later"); });
    Connection last = s.addEventListener("ping", [&](Event&) { log.push_back("last"); });

    s.dispatchEvent("ping");
    EXPECT_EQ(log, (Log{"self", "remover", "last"}));
    log.clear();
    s.dispatchEvent("ping");
    EXPECT_EQ(log, (Log{"remover", "last", "added"}));
    EXPECT_FALSE(self.connected());
    EXPECT_FALSE(later.connected());
}

// A listener dispatching the same event again on the same object, removing a
// listener in the inner dispatch: neither dispatch calls it afterwards.
TEST(Listeners, RemovalInsideANestedDispatch) {
    Runtime rt;
    Sprite s;
    Log log;
    Connection victim;
    int depth = 0;
    Connection outer = s.addEventListener("ping", [&](Event&) {
        log.push_back("outer" + std::to_string(depth));
        if (depth++ == 0) {
            s.dispatchEvent("ping");
        } else {
            victim.disconnect();
        }
    });
    victim = s.addEventListener("ping", [&](Event&) { log.push_back("victim"); });
    s.dispatchEvent("ping");
    EXPECT_EQ(log, (Log{"outer0", "outer1"}));
    log.clear();
    depth = 5;
    s.dispatchEvent("ping");
    EXPECT_EQ(log, (Log{"outer5"}));
}

TEST(Listeners, DisposeDuringItsOwnDispatchEndsTheRest) {
    Runtime rt;
    auto s = std::make_shared<Sprite>();
    Log log;
    owned(*s, s->addEventListener("ping", [&](Event&) {
        log.push_back("first");
        s->dispose();
    }));
    owned(*s, s->addEventListener("ping", [&](Event&) { log.push_back("second"); }));
    s->dispatchEvent("ping");
    s->dispatchEvent("ping");
    EXPECT_EQ(log, (Log{"first"}));
}

// The last owner lets go inside the handler: the rest of the dispatch must not
// touch the dead object, and its other listeners are not called.
TEST(Listeners, DispatcherDestroyedByItsOwnListener) {
    Runtime rt;
    auto holder = std::make_shared<Sprite>();
    auto victim = std::make_shared<Sprite>();
    holder->addChild(victim);
    Log log;
    Sprite* raw = victim.get();
    owned(*victim, victim->addEventListener("ping", [&](Event& e) {
        log.push_back("first");
        holder->removeChildren();
        EXPECT_EQ(e.currentTarget(), raw);
    }));
    owned(*victim, victim->addEventListener("ping", [&](Event&) { log.push_back("second"); }));
    std::weak_ptr<Sprite> watch = victim;
    victim.reset();
    raw->dispatchEvent("ping");
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(log, (Log{"first"}));
}

// A button's handler leaves its screen: the event still travels the path it
// had when it started, and the removed button lives until the dispatch is over.
TEST(Listeners, PointerHandlerRemovesItsTargetFromTheTree) {
    Runtime rt;
    auto screen = std::make_shared<Sprite>();
    auto button = std::make_shared<Sprite>();
    auto face = std::make_shared<Shape>();
    face->graphics().beginFill(0xff0000);
    face->graphics().drawRect(0, 0, 100, 100);
    button->addChild(face);
    screen->addChild(button);
    rt.stage().addChild(screen);

    Log log;
    std::weak_ptr<Sprite> watch = button;
    Sprite* screenRaw = screen.get();
    owned(*button, button->addEventListener(PointerEvent::DOWN, [&, screenRaw](Event&) {
        log.push_back("button");
        screenRaw->removeChildren();
        rt.stage().removeChild(screenRaw);
    }));
    owned(*screen, screen->addEventListener(PointerEvent::DOWN, [&](Event&) { log.push_back("screen"); }));
    owned(*screen, rt.stage().addEventListener(PointerEvent::DOWN, [&](Event&) { log.push_back("stage"); }));
    owned(*screen, button->addEventListener(PointerEvent::CLICK, [&](Event&) { log.push_back("click"); }));
    button.reset();
    screen.reset();

    rt.postPointer(PointerEvent::DOWN, 50, 50);
    rt.postPointer(PointerEvent::UP, 50, 50);
    rt.step();
    EXPECT_EQ(log, (Log{"button", "screen", "stage"}));
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace cz::test

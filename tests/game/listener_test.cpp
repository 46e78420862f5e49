// The listener registry: priority order, the pair (method, owner) as identity,
// changes made by callbacks while a broadcast runs, and the shared record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Listener.h"

namespace cz {
namespace {

using Log = std::vector<std::string>;

// Drives a Listener through broadcasts and compares the order of the calls with an expected list.
// Each probe writes its name to the fixture's log and then runs an optional hook, which is how a
// test changes the registry in the middle of a broadcast. The fixture's take() hands the log over
// and leaves it empty, so an expectation covers just the calls since the take before it. Probes
// hold a plain pointer to that log and must not be called once the fixture is gone.
struct Probe {
    Probe(std::string n, Log& l) : name(std::move(n)), log(&l) {}
    void hear(PropertyBag& r) {
        log->push_back(name);
        if (then) then(r);
    }
    void echo(PropertyBag&) { log->push_back(name + "'"); }

    std::string name;
    Log* log;
    std::function<void(PropertyBag&)> then;
};

class Registry : public ::testing::Test {
protected:
    std::shared_ptr<Probe> probe(const std::string& name) { return std::make_shared<Probe>(name, log); }
    Log take() { return std::exchange(log, {}); }

    Listener listener;
    Log log;
};

TEST_F(Registry, CallsByPriorityThenInOrderOfAdding) {
    auto a = probe("a"), b = probe("b"), early = probe("early"), late = probe("late");
    listener.addListener("k", &Probe::hear, a);
    // Lower numbers run first, and the default priority lies between 3 and 7: late is added second
    // but called last, early is added fourth but called first.
    listener.addListener("k", &Probe::hear, late, 7);
    listener.addListener("k", &Probe::hear, b);
    listener.addListener("k", &Probe::hear, early, 3);
    listener.addListener("other", &Probe::echo, a);
    listener.broadcast("k");
    EXPECT_EQ(take(), (Log{"early", "a", "b", "late"}));
    listener.broadcast("never added");
    EXPECT_TRUE(take().empty());
}

TEST_F(Registry, TheSamePairRegistersOnceAtItsFirstPriority) {
    auto a = probe("a"), b = probe("b");
    listener.addListener("k", &Probe::hear, a, 7);
    listener.addListener("k", &Probe::hear, b);
    // The pair (hear, a) is already registered at 7, so this add changes nothing. Had the 2 taken
    // effect, "a" would come before "b" in the log instead of last.
    listener.addListener("k", &Probe::hear, a, 2);
    listener.addListener("k", &Probe::echo, a);  // another method is another callback
    listener.broadcast("k");
    EXPECT_EQ(take(), (Log{"b", "a'", "a"}));
}

TEST_F(Registry, ACallbackRemovedByAnEarlierOneIsNotCalledAndIsGone) {
    auto a = probe("a"), b = probe("b");
    // Removal identifies the owner by its plain address, so it needs no shared pointer.
    a->then = [&](PropertyBag&) { listener.removeListener("k", &Probe::hear, b.get()); };
    listener.addListener("k", &Probe::hear, a);
    listener.addListener("k", &Probe::hear, b);
    listener.broadcast("k");
    EXPECT_EQ(take(), (Log{"a"}));
    EXPECT_FALSE(listener.findListener("k", &Probe::hear, b.get()));
    listener.broadcast("k");
    EXPECT_EQ(take(), (Log{"a"}));
}

// The event dispatcher's rule, whatever the priority of what is added.
TEST_F(Registry, CallbacksAddedDuringABroadcastWaitForTheNext) {
    auto a = probe("a"), same = probe("same"), earlier = probe("earlier"), later = probe("later");
    a->then = [&](PropertyBag&) {
        listener.addListener("k", &Probe::hear, same);
        // Priority 3 sorts before the callback now running, and 7 after it; neither may join the
        // current walk. The second broadcast runs this hook again, but its adds then repeat
        // registered pairs, so each name still appears once.
        listener.addListener("k", &Probe::hear, earlier, 3);
        listener.addListener("k", &Probe::hear, later, 7);
    };
    listener.addListener("k", &Probe::hear, a);
    listener.broadcast("k");
    EXPECT_EQ(take(), (Log{"a"}));
    listener.broadcast("k");
    EXPECT_EQ(take(), (Log{"earlier", "a", "same", "later"}));
}

TEST_F(Registry, ACallbackThatRemovesAndAddsItselfRunsOncePerBroadcast) {
    auto a = probe("a");
    // Captures a by reference: a copy of the shared pointer, stored inside the probe it points to,
    // would keep that probe alive for good. The new registration must wait for the next broadcast,
    // otherwise each call would queue another and the walk would not end.
    a->then = [&](PropertyBag&) {
        listener.removeListener("k", &Probe::hear, a.get());
        listener.addListener("k", &Probe::hear, a);
    };
    listener.addListener("k", &Probe::hear, a);
    listener.broadcast("k");
    listener.broadcast("k");
    EXPECT_EQ(take(), (Log{"a", "a"}));
}

TEST_F(Registry, ACallbackAddedAgainRightAfterItsRemovalIsCalledAgain) {
    // The scroller stops its tick callback when a drag starts and adds it back when it ends.
    auto a = probe("a");
    listener.addListener("k", &Probe::hear, a);
    listener.removeListener("k", &Probe::hear, a.get());
    listener.addListener("k", &Probe::hear, a);
    listener.broadcast("k");
    listener.broadcast("k");
    EXPECT_EQ(take(), (Log{"a", "a"}));
}

TEST_F(Registry, OwnersThatAreMissingOrGoneAreNeverCalled) {
    auto gone = probe("gone"), stays = probe("stays");
    listener.addListener("k", &Probe::hear, std::shared_ptr<Probe>());
    listener.addListener("k", &Probe::hear, gone);
    listener.addListener("k", &Probe::hear, stays);
    // Drops the test's one strong reference. The registry must not keep the owner alive itself, or
    // "gone" would still be logged.
    gone.reset();
    listener.broadcast("k");
    EXPECT_EQ(take(), (Log{"stays"}));
}

TEST_F(Registry, EveryCallbackGetsTheCallersRecordWithTheMessage) {
    auto a = probe("a"), b = probe("b");
    a->then = [](PropertyBag& r) { r.set("seen", 1); };
    b->then = [&](PropertyBag& r) { log.push_back("seen=" + std::to_string(int(r.number("seen")))); };
    listener.addListener("RESIZE", &Probe::hear, a);
    listener.addListener("RESIZE", &Probe::hear, b);
    PropertyBag data;
    listener.broadcast("RESIZE", &data);
    // hear() logs the name before it runs the hook, so "b" comes ahead of the value b read from
    // the record a wrote to.
    EXPECT_EQ(take(), (Log{"a", "b", "seen=1"}));
    EXPECT_EQ(data.text("message"), "RESIZE");
}

TEST_F(Registry, ABroadcastFromACallbackLeavesTheOuterWalkWhole) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    bool nested = false;
    b->then = [&](PropertyBag&) {
        // The nested broadcast calls b again; without this flag it would recurse without end.
        if (nested) return;
        nested = true;
        listener.removeListener("k", &Probe::hear, a.get());
        listener.broadcast("k");
    };
    for (auto& p : {a, b, c}) listener.addListener("k", &Probe::hear, p);
    listener.broadcast("k");
    // The outer walk logs a and b; b's hook removes a and broadcasts, which logs b and c; then the
    // outer walk goes on to its own c.
    EXPECT_EQ(take(), (Log{"a", "b", "b", "c", "c"}));
}

}  // namespace
}  // namespace cz

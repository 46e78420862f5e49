// A runtime under test, owned by the harness, with the driving helpers bound to
// it. Harnesses for one part of the game derive from it and set the runtime up.
#pragma once

#include <memory>
#include <utility>

#include "Drive.h"

namespace cz::test {

class RunHarness {
public:
    explicit RunHarness(RuntimeSetup setup) : rt(std::make_unique<Runtime>(std::move(setup))) {}

    void frames(int n) { runFrames(*rt, n); }
    void ms(double n) { runMs(*rt, n); }
    ::testing::AssertionResult until(const std::function<bool()>& done, int maxFrames = 3000) {
        return runUntil(*rt, done, maxFrames);
    }
    void tap(const DisplayObject& obj) { tapOn(*rt, obj); }

    std::unique_ptr<Runtime> rt;
};

}  // namespace cz::test

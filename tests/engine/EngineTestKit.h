// Small helpers shared by the engine tests: a library loaded from text, a
// clip placed on the stage the way a host places its root, and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/host/Runtime.h"

namespace cz::test {

inline ::testing::AssertionResult load(Runtime& rt, const std::string& text) {
    if (rt.library().loadText(text, "test.json")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << rt.library().errorText();
}

// An instance named `name` on the stage with its first frame entered once it
// is there, as the hosts do with the root symbol.
inline MovieClipPtr onStage(Runtime& rt, const std::string& symbol, const std::string& name = "root") {
    auto clip = rt.library().instantiate(symbol);
    if (!clip) return nullptr;
    clip->setName(name);
    rt.stage().addChild(clip);
    clip->constructFirstFrame();
    return clip;
}

inline void steps(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.step();
}

template <class T = MovieClip>
std::shared_ptr<T> child(const DisplayObjectPtr& parent, const std::string& name) {
    auto* c = dynamic_cast<Container*>(parent.get());
    return c ? std::dynamic_pointer_cast<T>(c->getChildByName(name)) : nullptr;
}

using Log = std::vector<std::string>;

}  // namespace cz::test

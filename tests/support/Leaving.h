// Everything below a screen, held on to, to check after the screen is left
// that all of it is disposed and nothing it registered is still live.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/Container.h"

namespace cz::test {

class Leaving {
public:
    explicit Leaving(const std::shared_ptr<DisplayObject>& screen) { collect(screen); }

    ::testing::AssertionResult nothingLive() const {
        for (auto& o : objects_) {
            if (!o->isDisposed())
                return ::testing::AssertionFailure()
                       << "'" << o->name() << "' (" << o->symbolName() << ") is not disposed";
            if (size_t n = o->scope().liveCount())
                return ::testing::AssertionFailure()
                       << "'" << o->name() << "' (" << o->symbolName() << ") keeps " << n << " registrations";
        }
        return ::testing::AssertionSuccess();
    }

private:
    void collect(const std::shared_ptr<DisplayObject>& o) {
        if (!o) return;
        objects_.push_back(o);
        if (auto* c = dynamic_cast<Container*>(o.get()))
            for (auto& k : c->children()) collect(k);
    }
    std::vector<std::shared_ptr<DisplayObject>> objects_;
};

}  // namespace cz::test

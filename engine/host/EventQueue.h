// Work for the frame loop, posted from any thread (libcurl's, the mixer's) and
// run on the loop's thread in arrival order at the start of the next frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace cz {

class EventQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    // Runs what was posted before this call; work posted meanwhile waits for the next.
    void drain() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            now.swap(pending_);
        }
        for (auto& fn : now) fn();
    }
    bool empty() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace cz

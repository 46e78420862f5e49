#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace cupzoo::content {

// A wait of fixed length that another thread can cut short, so that a server holding
// back its replies still stops at once.
class InterruptibleDelay {
public:
    explicit InterruptibleDelay(std::chrono::milliseconds length) : length_(length) {}

    // Returns after the length, or at once when interrupted.
    void wait() {
        std::unique_lock lock(mutex_);
        ended_.wait_for(lock, length_, [this] { return interrupted_; });
    }

    // Ends every wait in progress; later waits return at once.
    void interrupt() {
        {
            const std::lock_guard lock(mutex_);
            interrupted_ = true;
        }
        ended_.notify_all();
    }

private:
    const std::chrono::milliseconds length_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool interrupted_ = false;
};

}  // namespace cupzoo::content

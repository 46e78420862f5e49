#pragma once

#include <atomic>

namespace cupzoo::content {

// Hands out a fixed number of faults to whichever requests ask first. Requests run on
// several server threads, so the count is taken atomically: with a budget of N exactly N
// requests see the fault, however they interleave.
class FaultBudget {
public:
    explicit FaultBudget(int count) : left_(count) {}

    bool take() {
        int left = left_.load();
        while (left > 0 && !left_.compare_exchange_weak(left, left - 1)) {}
        return left > 0;
    }

private:
    std::atomic<int> left_;
};

}  // namespace cupzoo::content

/*
 * Keeps the show's counters and flags, which change only through popNext, tap and trickOver.
 */
#include "DogShow.h"

namespace cz {

int DogShow::trickOfButton(const std::string& name) {
    if (name.size() < 3 || name[2] < '1' || name[2] > '0' + BUTTONS) return 0;
    return name[2] - '0';
}

int DogShow::popNext() {
    // The remainder wraps the number: 0 gives 1, 4 gives 5, and 5 gives 1.
    nowid_ = nowid_ % BUTTONS + 1;
    waiting_ = true;
    return nowid_;
}

bool DogShow::tap() {
    if (!waiting_) return false;
    waiting_ = false;
    hasEvent_ = true;
    return true;
}

bool DogShow::trickOver() {
    hasEvent_ = false;
    ++pcount_;
    return pcount_ >= TRICKS_TO_WIN;
}

}  // namespace cz

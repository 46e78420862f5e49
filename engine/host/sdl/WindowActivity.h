// Whether the window counts as active for the game: focused and not minimised.
// The window system reports focus and minimising separately and sometimes twice;
// this turns them into activate/deactivate only when the combined state changes.
#pragma once

#include <optional>

namespace cz {

class WindowActivity {
public:
    // Each returns the new state when it changed, nothing otherwise.
    std::optional<bool> setFocused(bool focused) { return update(focused, minimised_); }
    std::optional<bool> setMinimised(bool minimised) { return update(focused_, minimised); }
    bool active() const { return focused_ && !minimised_; }

private:
    std::optional<bool> update(bool focused, bool minimised) {
        bool before = active();
        focused_ = focused;
        minimised_ = minimised;
        if (active() == before) return std::nullopt;
        return active();
    }

    bool focused_ = true, minimised_ = false;
};

}  // namespace cz

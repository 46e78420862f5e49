// Whether the window counts as active for the game: shown and not minimised.
// Focus does not count: a parent clicking another window while the game plays
// has not sent it to the background, and the sounds asked for meanwhile must
// not be dropped. The window system reports minimising, hiding and their
// return separately and sometimes twice; this turns them into
// activate/deactivate only when the combined state changes.
#pragma once

#include <optional>

namespace cz {

class WindowActivity {
public:
    // Each returns the new state when it changed, nothing otherwise.
    std::optional<bool> setMinimised(bool minimised) { return update(minimised, hidden_); }
    std::optional<bool> setHidden(bool hidden) { return update(minimised_, hidden); }
    bool active() const { return !minimised_ && !hidden_; }

private:
    std::optional<bool> update(bool minimised, bool hidden) {
        bool before = active();
        minimised_ = minimised;
        hidden_ = hidden;
        if (active() == before) return std::nullopt;
        return active();
    }

    bool minimised_ = false, hidden_ = false;
};

}  // namespace cz

// The light-grey veil that covers every screen change. `dark(s)` puts it on
// top of the stage at alpha s and raises the alpha by s each frame; on the
// frame it is opaque it reports "dark over" and turns round at once, and when
// it is clear again it reports "light over" and leaves the stage. A `dark`
// during a fade starts the closing again and reports "dark over" once more;
// only the final opening reports "light over".
//
// One per run (a runtime service), reached through getInstanse. The veil
// lets presses through: screens drop their own input during a change, and a
// screen that has just appeared under the opening veil may start the next one.
#pragma once

#include <functional>
#include <memory>

#include "DarkEvent.h"
#include "engine/display/Sprite.h"

namespace cz {

class Stage;

class DarkScene : public Sprite {
public:
    static constexpr std::uint32_t COLOR = 0xD6D6D6;
    static constexpr double SCREEN_CHANGE_SPEED = 0.1;

    // The veil, made with `stage` (the runtime's stage when null) on the first call.
    static std::shared_ptr<DarkScene> getInstanse(Stage* stage = nullptr);

    void dark(double speed = 0.01);
    double speed() const { return speed_; }

    // Closes the veil at `speed` and, on "dark over", stops listening and runs
    // `atDark`. The listener ends with `owner`. Screens leave through Leave.
    void darkThen(DisplayObject& owner, std::function<void()> atDark, double speed = SCREEN_CHANGE_SPEED);

    struct Holder;

private:
    void step();

    std::weak_ptr<Stage> stage_;
    double speed_ = 0;
    bool alreadyDisPathed_ = false;
    Connection frames_;
};

}  // namespace cz

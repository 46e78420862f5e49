/*
 * A two-way alpha fade driven by one enter-frame listener, with the sign of `speed_` as its
 * direction. `dark` sets the start state and keeps that listener running; `step` moves the alpha,
 * turns at 1 and stops at 0, sending an event at each end.
 */
#include "DarkScene.h"

#include "engine/host/Runtime.h"

namespace cz {

struct DarkScene::Holder {
    std::shared_ptr<DarkScene> veil;
};

std::shared_ptr<DarkScene> DarkScene::getInstanse(Stage* stage) {
    Runtime& rt = *Runtime::current();
    auto& holder = rt.service<Holder>();
    if (!holder.veil) {
        holder.veil = std::make_shared<DarkScene>();
        Stage& s = stage ? *stage : rt.stage();
        holder.veil->stage_ = std::static_pointer_cast<Stage>(s.shared_from_this());
        holder.veil->setMouseEnabled(false);
        holder.veil->setName("darkScene");
    }
    return holder.veil;
}

void DarkScene::dark(double speed) {
    auto stage = stage_.lock();
    if (!stage) return;
    stage->addChild(shared_from_this());  // topmost, above every overlay present now
    speed_ = speed;
    alreadyDisPathed_ = false;
    graphics().clear();
    graphics().beginFill(COLOR);
    graphics().drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    graphics().endFill();
    setAlpha(speed);
    // A fade already running keeps its listener; a second one would move the alpha twice a frame.
    if (!frames_.connected()) frames_ = listen(*this, Event::ENTER_FRAME, [this] { step(); });
}

// With speed 0.25 the alpha starts at 0.25 and goes 0.5, 0.75, 1 (dark over), then 0.75, 0.5,
// 0.25, 0 (light over).
void DarkScene::step() {
    double a = alpha() + speed_;
    if (a >= 1) {
        setAlpha(1);
        // Turned round before telling: a handler that calls `dark` again restarts the closing.
        speed_ = -speed_;
        if (!alreadyDisPathed_) {
            alreadyDisPathed_ = true;
            DarkEvent e(DarkEvent::DARK_OVER);
            dispatchEvent(e);
        }
        return;
    }
    if (a <= 0) {
        setAlpha(0);
        // Disconnected before the event, so that a connected `frames_` afterwards can only mean a
        // handler called `dark`.
        frames_.disconnect();
        DarkEvent e(DarkEvent::LIGHT_OVER);
        dispatchEvent(e);
        // A handler may have started a new fade; only a veil still at rest leaves.
        if (frames_.connected()) return;
        if (auto* p = parent()) p->removeChild(this);
        alreadyDisPathed_ = false;
        return;
    }
    setAlpha(a);
}

void DarkScene::darkThen(DisplayObject& owner, std::function<void()> atDark, double speed) {
    auto once = std::make_shared<Connection>();
    *once = owner.listen(*this, DarkEvent::DARK_OVER, [once, atDark = std::move(atDark)] {
        // Ended before the action runs, so a further "dark over" cannot run it twice.
        once->disconnect();
        atDark();
    });
    dark(speed);
}

}  // namespace cz

/*
 * Decides frame by frame whether the bird waits, scrolls the landscape, walks on or turns.
 */
#include "BirdWalk.h"

namespace cz {

BirdWalk::Steer BirdWalk::toGround(double dx) {
    if (dx == 0) return Steer::None;
    Steer steer = facesAwayFrom(dx) ? Steer::Turn : Steer::Walk;
    if (steer == Steer::Turn) holdcount_ = TURN_FRAMES;
    speedx_ = dx > 0 ? -STEP : STEP;
    return steer;
}

BirdWalk::Frame BirdWalk::step(double& landscapeX, Range range, bool foodAhead) {
    if (holdcount_ > 0) {
        // A turn's count of 20 runs down by itself, but HELD is left untouched, so a meal cannot
        // time out.
        if (holdcount_ < HELD) --holdcount_;
        return Frame::Held;
    }
    if (speedx_ == 0) return Frame::Standing;
    if (range.holds(landscapeX + speedx_)) {
        landscapeX += speedx_;
        return Frame::Scrolled;
    }
    if (foodAhead) return Frame::WalkedOn;
    speedx_ = -speedx_;
    holdcount_ = TURN_FRAMES;
    return Frame::TurnAtEnd;
}

}  // namespace cz

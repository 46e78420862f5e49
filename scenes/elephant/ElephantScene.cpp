/*
 * Turns the length of a press into a jump along a row of blocks. onDown starts the clock and the
 * crouch, onUp converts the hold time to whole units and starts the flight, and drop asks BlockRow
 * where it ended. A landing on a block frees the input at once, while a miss shows its pose, sinks
 * the elephant and waits for reset to put it on the nearest block. eleXX_ holds the elephant's
 * unit and eleID_ its block's index, and both must agree before the next press.
 */
#include "ElephantScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "JumpPower.h"
#include "engine/host/Runtime.h"
#include "game/ScreenEdges.h"
#include "shell/Main.h"
#include "sound/SoundPlayControl.h"

namespace cz {

// The world moves left as far as the elephant moves right. At unit 3 the elephant stands 450
// further on and the scene 450 further back, so it keeps its place on the screen.
double ElephantScene::sceneXAt(int unit) const { return startX_ - BlockRow::UNIT * unit; }

void ElephantScene::init() {
    setUpFrame();
    elephant_ = eleMc.ptr();
    baseY_ = elephant_->y();
    elephant_->stop();
    // The world starts at the visible left edge. The row is laid out for the design's
    // width, where the farthest jump lands by its right edge: on a narrower screen the
    // world keeps that right edge at the visible one instead, so that the child still
    // sees every block a jump can reach.
    startX_ = std::min(visibleLeft(*this), visibleRight(*this) - Main::kDesignWidth);
    scene->setX(startX_);

    row_ = BlockRow::layOut(Runtime::current()->random());
    for (int i = 0; i < row_.size(); ++i) {
        auto block = Runtime::current()->library().createAs<SpringBlock>(SpringBlock::SYMBOL);
        if (!block) throw PartError("symbol '" + symbolName() + "': no class SpringBlock for 'KUAI'");
        scene->addChild(block);
        block->setPosition(BlockRow::xOf(row_.position(i)), BLOCK_Y);
        block->setXX(row_.position(i));
        block->setKind(row_.kind(i));
        mcs_.push_back(block);
    }
    const auto& last = *mcs_.back();
    endMc->setPosition(last.x() + last.width() / 2 + 20, last.y());

    // Added after the blocks, the elephant is drawn in front of them.
    scene->addChild(elephant_);
    elephant_->setX(mcs_.front()->x());
    eleID_ = 0;
    eleXX_ = 0;

    onPress(*this, [this](PointerEvent&) { onDown(); });
    // The bar and the hint lie outside the scrolling world, so the elephant's position is
    // converted once. Later scrolling keeps the elephant above the same x.
    Point over = globalToLocal(scene->localToGlobal({elephant_->x(), elephant_->y()}));
    tiao->setX(over.x);
    ts->setX(over.x);
}

void ElephantScene::onDown() {
    // isbusy_ stays set from the press until the landing, and after a miss until reset, so presses
    // in between are ignored.
    if (isbusy_) return;
    if (ts->visible()) ts->setVisible(false);
    elephant_->setY(baseY_);
    isbusy_ = true;
    time_ = nowMs();
    elephant_->gotoAndStop("dun");
    // Any release ends the hold: one off the stage (a mouse let go outside the
    // window) never reaches the scene clip and would leave the elephant crouching.
    release_ = listen(Runtime::current()->stage(), PointerEvent::UP, [this] { onUp(); });

    MovieClip& spring = *mcs_[size_t(eleID_)]->he;
    TweenOptions hold;
    if (eleID_ < BAR_BLOCKS) {
        tiao->setVisible(true);
        hold.onUpdate = [this] { tick(); };
    }
    squeeze_ = tween(spring, HOLD_SECONDS, {{Prop::scaleY, SQUEEZE}}, hold);
    crouch_ = tween(*elephant_, HOLD_SECONDS, {{Prop::y, baseY_ + CROUCH}});
}

void ElephantScene::tick() { tiao->goTo((nowMs() - time_) / BAR_FULL_MS); }

void ElephantScene::onUp() {
    tiao->setVisible(false);
    SpringBlock& from = *mcs_[size_t(eleID_)];
    // Both hold tweens are cut before their values are put back, or a later frame could overwrite
    // them.
    squeeze_.disconnect();
    from.he->setScaleY(1);
    crouch_.disconnect();
    elephant_->setY(baseY_);
    release_.disconnect();

    // The hold time must be read before time_ is set again below, where it becomes the start of
    // the flight for updateY.
    power_ = jumpPower(nowMs() - time_);
    elephant_->gotoAndStop("jump");
    if (auto mv = jumpClip.get()) mv->gotoAndPlay(1);
    time_ = nowMs();

    TweenOptions arc;
    arc.onUpdate = [this] { updateY(); };
    arc.onComplete = [this] { drop(); };
    // From unit 3 with a power of 4 the elephant flies to unit 7, at x 1550. The scene's tween
    // takes the same time, so the two movements cancel out on the screen.
    tween(*elephant_, JUMP_SECONDS, {{Prop::x, BlockRow::xOf(eleXX_ + power_)}}, arc);
    tween(*scene, JUMP_SECONDS, {{Prop::x, sceneXAt(eleXX_ + power_)}});
    from.takeOff();
    SoundPlayControl::playSoundMethod("games", "fly");
}

void ElephantScene::updateY() {
    // The limit keeps the angle from passing pi, where the sine turns negative and would push the
    // elephant below its base line. Halfway through, the sine is 1 and the height is full.
    double t = std::min(double(nowMs() - time_), JUMP_SECONDS * 1000);
    elephant_->setY(baseY_ - JUMP_HEIGHT * std::sin(std::numbers::pi * t / (JUMP_SECONDS * 1000)));
}

void ElephantScene::drop() {
    elephant_->setY(baseY_);
    eleXX_ += power_;
    isbusy_ = false;
    auto outcome = row_.landAt(eleXX_);
    using L = BlockRow::Landing;
    if (outcome.landing == L::OnBlock) {
        eleID_ = outcome.block;
        SoundPlayControl::playSoundMethod("games", "drop2");
        SpringBlock& block = *mcs_[size_t(eleID_)];
        // Adding the block again brings it in front of its neighbours, and adding the elephant
        // next keeps it in front of the block.
        scene->addChild(block.shared_from_this());
        scene->addChild(elephant_);
        block.land();
        elephant_->gotoAndStop("dun");
        if (eleXX_ >= row_.lastPosition()) alldone();
        return;
    }
    if (outcome.landing == L::TipBack) {
        elephant_->gotoAndStop("dao_zuo");
        shake();
    } else if (outcome.landing == L::TipAhead) {
        shake();
        elephant_->gotoAndStop("dao_you");
    } else {
        elephant_->gotoAndStop("wonder");
        SoundPlayControl::playSoundMethod("warn", "elephant1");
    }
    // Set again because the landing cleared it above: no jump may start while the elephant sinks.
    isbusy_ = true;
    delay(RESET_SECONDS, [this, block = outcome.block] { reset(block); });
    tween(*elephant_, SINK_SECONDS, {{Prop::y, baseY_ + SINK}});
}

void ElephantScene::shake() {
    SoundPlayControl::playSoundMethod("warn", "fall1");
    PlayScene::shake(SHAKE_LEGS);
}

void ElephantScene::reset(int block) {
    eleXX_ = row_.position(block);
    eleID_ = block;
    elephant_->setPosition(mcs_[size_t(block)]->x(), baseY_);
    isbusy_ = false;
    tween(*scene, PUT_BACK_SECONDS, {{Prop::x, sceneXAt(eleXX_)}});
    elephant_->gotoAndStop("hold");
    // The nearest block can be the last one. With the last block at 88, a jump to 90 is lost but
    // is put back on 88, which also wins.
    if (eleXX_ >= row_.lastPosition()) alldone();
}

void ElephantScene::alldone() {
    elephant_->gotoAndStop("stand");
    win(elephant_, 1.5);
}

}  // namespace cz

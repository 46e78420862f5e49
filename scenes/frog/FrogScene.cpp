/*
 * Runs a frog that catches insects with its tongue. A tap takes the tongue through ondown(),
 * sheIN(), sheback() and sheOUT(), each later step started by a finished tween or by ontick(), and
 * TongueCycle refuses taps until the tongue is back in. ontick() also launches insects from the
 * pool `mcs` and flies them by the state each one carries: FREE, FLYING, CAUGHT and FREE again, or
 * straight back to FREE when one leaves the view. eat() frees the caught insect, may change the
 * background and counts toward the win.
 */
#include "FrogScene.h"

#include "InsectFlight.h"
#include "TongueAim.h"
#include "Weather.h"
#include "engine/host/Runtime.h"
#include "sound/SoundPlayControl.h"

namespace cz {

namespace {
int stateOf(const DisplayObject& insect) { return int(insect.props().number("state")); }
void setState(DisplayObject& insect, int state) { insect.props().set("state", state); }

// Both indexes are read before either child moves, since moving one can shift the other.
void swapDepths(Container& parent, DisplayObject& a, DisplayObject& b) {
    int ia = parent.getChildIndex(&a), ib = parent.getChildIndex(&b);
    parent.setChildIndex(&a, ib);
    parent.setChildIndex(&b, ia);
}
}  // namespace

void FrogScene::ready() {
    // Measured before the first tap: ondown() scales the tongue to 0, and aimTongue() needs its
    // full length.
    tongueLength = she->height();
    she->setVisible(false);
    for (int i = t.first(); i <= t.last(); ++i) {
        MovieClip& insect = *t.at(i);
        setState(insect, FREE);
        insect.setVisible(false);
        mcs.push_back(&insect);
    }
    Stage& stage = Runtime::current()->stage();
    p0 = globalToLocal({0, 0});
    p1 = globalToLocal({double(stage.stageWidth()), double(stage.stageHeight())});
    onFrame([this] { ontick(); });
    time = nowMs();
    onPress(*this, [this](PointerEvent& e) { ondown(e); });
    bg1->stop();
    bg2->stop();
    nowbg = &*bg1;
    // The lower copy lies wholly under the upper one until a meal brings it up.
    bg2->setVisible(false);
    setUpFrame();
}

void FrogScene::ondown(const PointerEvent& e) {
    if (!tongue.shoot()) return;
    SoundPlayControl::playSoundMethod("games", "wa");
    TongueAim aim = aimTongue({she->x(), she->y()}, globalToLocal({e.stageX, e.stageY}), tongueLength);
    she->setRotation(aim.rotation);
    she->setScale(0);
    she->setVisible(true);
    TweenOptions out;
    out.onComplete = [this] { sheIN(); };
    tween(*she, SHOOT_SECONDS, {{Prop::scaleX, 1}, {Prop::scaleY, aim.stretch}}, out);
    kou->gotoAndPlay(2);
}

void FrogScene::sheIN() { tongue.out(); }

void FrogScene::sheback() {
    tongue.back();
    TweenOptions back;
    back.onComplete = [this] { sheOUT(); };
    tween(*she, SHOOT_SECONDS, {{Prop::scaleX, 0}, {Prop::scaleY, 0}}, back);
}

void FrogScene::sheOUT() {
    tongue.in();
    kou->gotoAndStop(1);
}

void FrogScene::ontick() {
    int now = nowMs();
    if (now - time >= LAUNCH_MS) {
        time = now;
        addnew();
    }
    // The fourth frame after sheIN() sends the tongue back before the loop runs, so a tongue that
    // misses has three frames to catch in.
    if (tongue.tick()) sheback();
    Rect tip = rect->stageBounds();
    for (MovieClip* insect : mcs) {
        if (stateOf(*insect) != FLYING) continue;
        if (tongue.catches() && insect->stageBounds().intersects(tip)) {
            Point at = globalToLocal(rect->localToGlobal({0, 0}));
            insect->setPosition(at.x, at.y);
            setState(*insect, CAUGHT);
            kou->gotoAndPlay(2);
            TweenOptions toMouth;
            toMouth.onComplete = [this, insect] { eat(*insect); };
            tween(*insect, CATCH_SECONDS, {{Prop::x, she->x()}, {Prop::y, she->y()}}, toMouth);
            // This clears the catching flag at once, so later insects in the same pass fly on even
            // if they touch the tip.
            sheback();
            continue;  // held by the tongue now, it flies no more
        }
        double speedx = insect->props().number("speedx");
        insect->setX(insect->x() + speedx);
        if (InsectFlight::hasLeft(insect->x(), speedx, p0.x, p1.x)) {
            setState(*insect, FREE);
            insect->setVisible(false);
        }
    }
}

// Launches the first free insect of the pool. With none free nothing happens, and as ontick() has
// already reset `time`, the next try comes a full LAUNCH_MS later.
void FrogScene::addnew() {
    for (MovieClip* insect : mcs) {
        if (stateOf(*insect) != FREE) continue;
        InsectFlight flight = InsectFlight::launch(Runtime::current()->random(), p0, p1, day);
        setState(*insect, FLYING);
        insect->setVisible(true);
        insect->setPosition(flight.x, flight.y);
        insect->setScaleX(flight.scaleX);
        insect->props().set("speedx", flight.speedx);
        // The frame doubles as the insect's kind: eat() reads it back from there.
        insect->gotoAndStop(flight.kind);
        return;
    }
}

void FrogScene::eat(MovieClip& insect) {
    int kind = insect.currentFrame();
    Weather::Change change = Weather::afterMeal(kind, day, Runtime::current()->random());
    if (change.changes) {
        SoundPlayControl::stopSoundMethod("warn");
        day = kind;
        MovieClip& old = *nowbg;
        nowbg = nowbg == &*bg1 ? &*bg2 : &*bg1;
        swapDepths(*this, *bg1, *bg2);
        // The old background shows under the new one while it fades in, and
        // is hidden once it is covered, so that it costs no repaint.
        fade.disconnect();
        // Stopping an earlier fade also drops its completion, which would hide the copy now coming
        // in. That fade may have left this one half transparent, so it is made solid.
        old.setAlpha(1);
        old.setVisible(true);
        nowbg->setVisible(true);
        nowbg->gotoAndStop(kind);
        nowbg->setAlpha(0);
        TweenOptions in;
        in.onComplete = [&old] { old.setVisible(false); };
        fade = tween(*nowbg, FADE_SECONDS, {{Prop::alpha, 1}}, in);
        for (auto& sound : change.sounds) SoundPlayControl::playSoundMethod("warn", sound.name, sound.loops);
    }
    kou->gotoAndStop(1);
    insect.setVisible(false);
    setState(insect, FREE);
    if (++eatcount == WIN_COUNT) win(wa.ptr(), WIN_SCALE);
}

}  // namespace cz

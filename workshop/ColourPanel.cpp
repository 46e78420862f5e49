/*
 * Handles colour picking and page turning with two copies of one paged clip. A press may pick a
 * colour and also opens a possible swipe; swipe() drags both copies along, and release() either
 * leaves the page or tweens the neighbour into view. The copies swap roles on each turn, and
 * changing_ blocks presses until turnDone() has run.
 */
#include "ColourPanel.h"

#include "Palette.h"
#include "WorkshopScene.h"
#include "engine/host/Runtime.h"
#include "game/ButtonSound.h"
#include "game/PointerIn.h"

namespace cz {

const GlowFilter ColourPanel::gl{0xFFFFFF, 1, 25, 25, 4};

namespace {
// The innermost clip under the pointer: a colour button holds no clips of its own.
MovieClip* pressedClip(const Event& e) {
    // The event's target may be something drawn inside the button, so the search climbs through
    // the parents; without a target the result is null.
    for (auto* o = dynamic_cast<DisplayObject*>(e.target()); o; o = o->parent())
        if (auto* clip = dynamic_cast<MovieClip*>(o)) return clip;
    return nullptr;
}
}  // namespace

ColourPanel::ColourPanel(WorkshopScene& scene, Brush& brush, std::function<void()> picked)
    : scene_(scene), brush_(brush), picked_(std::move(picked)) {}

void ColourPanel::start() {
    scene_.listen(*scene_.box, PointerEvent::DOWN, [this](Event& e) { press(e); });
    scene_.listen(*scene_.bt6, PointerEvent::DOWN, [this] { brush_.pickWhite(); });
    // Both pointers are null until here, so start() has to run before they are used.
    nowbox_ = &*scene_.box1;
    otherbox_ = &*scene_.box2;
    otherbox_->gotoAndStop(2);
    highlight(FIRST_HIGHLIGHT);
}

double ColourPanel::pointerX(const Event& e) const { return pointerIn(*scene_.box, e).x; }

void ColourPanel::press(const Event& e) {
    if (changing_) return;
    downx_ = pointerX(e);
    // The page in view rests at x 0, and swipe() adds the pointer's travel to that.
    boxx_ = 0;
    MovieClip* button = pressedClip(e);
    if (button && Palette::isButton(button->name())) {
        playButtonSound();
        button->setScale(0.8);
        scene_.tween(*button, 0.5, {{Prop::scale, 1}});
        brush_.pick(Palette::buttonNumber(button->name()), Runtime::current()->random());
        highlight(button->name());
        picked_();
    }
    Stage& stage = Runtime::current()->stage();
    move_.disconnect();
    up_.disconnect();
    // Listening on the stage lets a swipe continue outside the panel, and it may also begin on a
    // button.
    move_ = scene_.listen(stage, PointerEvent::MOVE, [this](Event& m) { swipe(m); });
    up_ = scene_.listen(stage, PointerEvent::UP, [this](Event& u) { release(u); });
}

void ColourPanel::swipe(const Event& e) {
    double d = pointerX(e) - downx_;
    nowbox_->setX(boxx_ + d);
    int page = nowbox_->currentFrame();
    if (d > 0) {
        // On page 1 a drag to the right shows page 4, placed 839 to the left.
        otherbox_->gotoAndStop(Palette::wrap(page - 1));
        otherbox_->setX(nowbox_->x() - Palette::PAGE_GAP);
    } else {
        otherbox_->gotoAndStop(Palette::wrap(page + 1));
        otherbox_->setX(nowbox_->x() + Palette::PAGE_GAP);
    }
}

void ColourPanel::release(const Event& e) {
    move_.disconnect();
    up_.disconnect();
    int k = Palette::turnOf(pointerX(e) - downx_);
    if (k == 0) return;
    TweenEngine& tweens = Runtime::current()->tweens();
    tweens.killTweensOf(nowbox_);
    tweens.killTweensOf(otherbox_);
    changing_ = true;
    // For k = 1 the old page leaves to x 839 while its neighbour takes x 0.
    scene_.tween(*nowbox_, 0.5, {{Prop::x, k * Palette::PAGE_GAP}});
    TweenOptions done;
    done.onComplete = [this, k] { turnDone(k); };
    scene_.tween(*otherbox_, 0.5, {{Prop::x, 0}}, done);
    // Swapped after both tweens have been given their targets, so turnDone() finds the arriving
    // page in nowbox_.
    std::swap(nowbox_, otherbox_);
}

void ColourPanel::turnDone(int k) {
    changing_ = false;
    int page = nowbox_->currentFrame();
    otherbox_->gotoAndStop(Palette::wrap(page + k));
    scene_.omc->setX(scene_.dots.at(page)->x());
}

void ColourPanel::highlight(const std::string& name) {
    // Both copies are marked because either may come into view; clearing the old glow first also
    // works when the same button is chosen twice.
    for (MovieClip* copy : {&*scene_.box1, &*scene_.box2}) {
        if (auto old = nowBt_.empty() ? nullptr : copy->getChildByName(nowBt_)) old->setFilters({});
        if (auto now = copy->getChildByName(name)) now->setFilters({gl});
    }
    nowBt_ = name;
}

}  // namespace cz

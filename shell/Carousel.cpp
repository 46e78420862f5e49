/*
 * Runs a ring of cards dragged sideways, with a marker that hops between dots. init places the
 * start card and its two neighbours and listens for a press; the press then listens on the stage
 * for the moves and the release. The release steps to a neighbour or slides the cards back, and a
 * short one on a card also chooses it. cid_, nowMc_, nextMc_ and preMc_ describe one state and
 * must change together.
 */
#include "Carousel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "DarkScene.h"
#include "DoneEffect.h"
#include "GameRoot.h"
#include "ScreenEdges.h"
#include "WinPopup.h"
#include "engine/host/Runtime.h"
#include "sound/SoundPlayControl.h"

namespace cz {

m8474_138::m8474_138() {
    addFrameScript(1, [this] { init(); });
}

// A missing box, marker or card ends this before any listener is added, so the handlers can use
// the card pointers and potmc_ without testing them.
void m8474_138::init() {
    if (auto* game = gameClip(*this)) {
        if (auto popup = game->getChild<m9121_79>("winMc")) popup->stopWork();
        if (auto effect = game->getChild<DoneEffect>("donemov")) effect->halt();
    }
    auto box = getChild<MovieClip>("box");
    potmc_ = getChild<MovieClip>("potmc");
    if (!box || !potmc_) return;
    for (int i = 1; i <= CARDS; ++i) {
        cards_[i - 1] = box->getChild<MovieClip>("bt" + std::to_string(i));
        if (!cards_[i - 1]) return;
    }

    MovieClip* root = rootClip(*this);
    int start = 1;
    // choose stores this number, so the carousel opens again on the card last chosen; a number
    // outside 1 to CARDS is pulled to the nearer end.
    if (root && root->props().has("doid")) start = std::clamp(int(root->props().number("doid")), 1, CARDS);
    for (int i = 1; i <= CARDS; ++i) {
        card(i).setMouseChildren(false);  // a press on a card's picture is a press on the card
        card(i).setX(GAP * (i - start));
        card(i).setVisible(i == start);
    }
    cid_ = start;
    nowMc_ = &card(start);
    placeNeighbours();
    settleMarker(start);

    press_ = owned(*this, addEventListener(PointerEvent::DOWN, [this](Event& e) { ondown(e); }));
    if (auto btback = getChildByName("btback")) {
        placeAtLeftEdge(*btback);
        back_ = owned(*this, btback->addEventListener(PointerEvent::CLICK, [this](Event&) { onback(); }));
    }
}

void m8474_138::placeNeighbours() {
    nextMc_ = &card(wrap(cid_ + 1));
    preMc_ = &card(wrap(cid_ - 1));
    placeCard(*nextMc_, nowMc_->x() + GAP);
    placeCard(*preMc_, nowMc_->x() - GAP);
}

void m8474_138::placeCard(MovieClip& c, double x) {
    c.setX(x);
    c.setVisible(true);
}

void m8474_138::slide(MovieClip& c, double x) { tweenTo(*this, c.shared_from_this(), SLIDE_SECONDS, {{"x", x}}); }

// Distances are taken in this clip's own units, so SWIPE and TAP mean the same whatever scale the
// clip is shown at.
double m8474_138::pointerX(const Event& e) const {
    auto& p = static_cast<const PointerEvent&>(e);
    return globalToLocal({p.stageX, p.stageY}).x;
}

void m8474_138::ondown(Event& e) {
    // Cleared on each press, so a press beside the cards cannot choose the card of an earlier one.
    downAim_ = nullptr;
    for (auto& c : cards_)
        if (e.target() == static_cast<EventDispatcher*>(c.get())) downAim_ = c.get();
    if (downAim_) {
        if (auto con = downAim_->getChildByName("con")) {
            // The yoyo returns to the scale it started from, so a press in the middle of an
            // earlier pulse must not start from a shrunken one.
            con->setScale(1);
            TweenOptions thereAndBack;
            thereAndBack.repeat = 1;
            thereAndBack.yoyo = true;
            tweenTo(*this, con, PRESS_SECONDS, {{"scale", 0.9}}, thereAndBack);
        }
        SoundPlayControl::playSoundMethod("games", "click");
    }

    downX_ = pointerX(e);
    // The drag takes the cards from wherever a running slide has brought them
    // (and only these three ever slide, so no other card is left moving).
    for (MovieClip* c : {nowMc_, nextMc_, preMc_}) {
        Runtime::current()->tweens().killTweensOf(c);
        c->props().set("px", c->x());
    }
    Stage& stage = Runtime::current()->stage();
    // Drops the listeners of an earlier press whose release never came, so one drag has one pair.
    move_.disconnect();
    up_.disconnect();
    move_ = owned(*this, stage.addEventListener(PointerEvent::MOVE, [this](Event& m) { onmove(pointerX(m)); }));
    up_ = owned(*this, stage.addEventListener(PointerEvent::UP, [this](Event& u) { onup(pointerX(u)); }));
}

// Measured from the position stored at the press, not added up move by move. With the card at 0
// and the press at 200, a pointer at 150 puts the card at -50 and its neighbours GAP to either
// side.
void m8474_138::onmove(double x) {
    nowMc_->setX(nowMc_->props().number("px") + (x - downX_));
    nextMc_->setX(nowMc_->x() + GAP);
    preMc_->setX(nowMc_->x() - GAP);
}

// A drag to the left is negative and brings the next card. Up to SWIPE either way the three cards
// slide back to rest at -GAP, 0 and GAP.
void m8474_138::onup(double x) {
    move_.disconnect();
    up_.disconnect();
    double d = x - downX_;
    if (d < -SWIPE) return toNext();
    if (d > SWIPE) return toPrev();
    slide(*nowMc_, 0);
    slide(*preMc_, -GAP);
    slide(*nextMc_, GAP);
    // init found the cards under the names "bt1", "bt2" and so on, so cutting two letters leaves
    // the number: "bt3" gives 3.
    if (std::abs(d) < TAP && downAim_) choose(std::stoi(downAim_->name().substr(2)));
}

// From card 2 of 5, the cards at hand change from 1, 2, 3 to 2, 3, 4. The old previous card is
// hidden before the new next one is placed: with three cards they are the same card, and the other
// order would leave it hidden.
void m8474_138::toNext() {
    slide(*nowMc_, -GAP);
    preMc_->setVisible(false);
    slide(*nextMc_, 0);
    int from = cid_;
    cid_ = wrap(cid_ + 1);
    preMc_ = nowMc_;
    nowMc_ = nextMc_;
    nextMc_ = &card(wrap(cid_ + 1));
    placeCard(*nextMc_, GAP);
    if (cid_ == 1)
        settleMarker(1);  // wrapped round: no hop across the whole row
    else
        hop(HOP_RIGHT, from);
}

void m8474_138::toPrev() {
    slide(*nowMc_, GAP);
    nextMc_->setVisible(false);
    slide(*preMc_, 0);
    // Kept because cid_ changes before the hop, which needs the number of the card being left.
    int from = cid_;
    cid_ = wrap(cid_ - 1);
    nextMc_ = nowMc_;
    nowMc_ = preMc_;
    preMc_ = &card(wrap(cid_ - 1));
    placeCard(*preMc_, -GAP);
    if (cid_ == CARDS)
        settleMarker(CARDS);
    else
        hop(HOP_LEFT, from);
}

void m8474_138::hop(int frame, int from) {
    // A hop still in the air lands first, so the new one leaves from the dot it was heading for.
    if (hopOver_.connected()) settleMarker(from);
    // con is fetched after the jump, so it is the one on the frame now shown. potmc_ itself keeps
    // its x until "over" arrives, and settleMarker then moves it to the new dot.
    potmc_->gotoAndStop(frame);
    auto con = potmc_->getChild<MovieClip>("con");
    if (!con) return settleMarker(cid_);
    con->play();
    hopOver_ = owned(*this, con->addEventListener("over", [this](Event&) { settleMarker(cid_); }));
}

// Ends a hop at once or places the marker without one. Disconnecting first stops a late "over"
// from the old hop, and hop reads the same connection to tell whether one is running.
void m8474_138::settleMarker(int number) {
    hopOver_.disconnect();
    if (auto con = potmc_->getChild<MovieClip>("con")) con->gotoAndStop(1);
    if (auto dot = getChildByName("oo" + std::to_string(number))) potmc_->setX(dot->x());
}

void m8474_138::choose(int number) {
    if (MovieClip* root = rootClip(*this)) root->props().set("doid", number);
    // The game clip is looked up when the callback runs, not when the card is chosen, so one that
    // is gone by then is simply skipped.
    leave([this] {
        MovieClip* game = gameClip(*this);
        if (!game) return;
        if (auto btset = game->getChildByName("btset")) btset->setVisible(false);
        game->gotoAndStop("game2");
        SoundPlayControl::playSoundMethod("bg", "bgm2");
    });
}

void m8474_138::onback() {
    leave([this] {
        if (MovieClip* game = gameClip(*this)) game->gotoAndStop("start");
    });
}

// The listeners go first, so another tap during the darkening cannot start a second exit.
void m8474_138::leave(std::function<void()> atDark) {
    press_.disconnect();
    back_.disconnect();
    DarkScene::getInstanse()->darkThen(*this, std::move(atDark));
}

}  // namespace cz

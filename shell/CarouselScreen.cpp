/*
 * Runs an endless row of six cards by moving just three of them: the front card and its two
 * neighbours. A press records where the pointer and those three cards are, moves shift them by the
 * pointer's travel, and the release either turns the row by one card or settles it back and
 * perhaps chooses the pressed card. cid_ and the three card pointers change together in toNext and
 * toPrev, and ready sets them before it listens for presses.
 */
#include "CarouselScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameClip.h"
#include "engine/host/Runtime.h"
#include "game/ButtonSound.h"
#include "game/PointerIn.h"
#include "game/ScreenEdges.h"
#include "game/SquashButton.h"

namespace cz {

void CarouselScreen::ready() {
    GameClip& game = GameClip::of(*this);
    game.winMc->stopWork();
    game.donemov->halt();

    MovieClip& rootClip = root();
    int start = 1;
    // A stored number outside the row is clamped, so 0 opens card 1 and 9 opens card 6; with none
    // stored, card 1 opens.
    if (rootClip.props().has("doid")) start = std::clamp(int(rootClip.props().number("doid")), 1, CARDS);
    for (int i = 1; i <= CARDS; ++i) {
        card(i).setMouseChildren(false);  // a press on a card's picture is a press on the card
        card(i).setX(GAP * (i - start));
        card(i).setVisible(i == start);
    }
    // placeNeighbours works from both cid_ and nowMc_, so they are set before it runs.
    cid_ = start;
    nowMc_ = &card(start);
    placeNeighbours();
    settleMarker(start);

    listen(*this, PointerEvent::DOWN, [this](Event& e) { ondown(e); });
    placeAtLeftEdge(*btback);
    onClick(btback, [this] { leave(Leave::to("start")); });
}

// The neighbours wrap at both ends: with card 6 in front, the next is card 1 and the previous is
// card 5.
void CarouselScreen::placeNeighbours() {
    nextMc_ = &card(wrap(cid_ + 1));
    preMc_ = &card(wrap(cid_ - 1));
    placeCard(*nextMc_, nowMc_->x() + GAP);
    placeCard(*preMc_, nowMc_->x() - GAP);
}

void CarouselScreen::placeCard(MovieClip& c, double x) {
    c.setX(x);
    c.setVisible(true);
}

void CarouselScreen::slide(MovieClip& c, double x) { tween(c, SLIDE_SECONDS, {{Prop::x, x}}); }

double CarouselScreen::pointerX(const Event& e) const { return pointerIn(*this, e).x; }

void CarouselScreen::ondown(Event& e) {
    downAim_ = 0;
    for (int i = 1; i <= CARDS; ++i)
        if (e.target() == static_cast<EventDispatcher*>(&card(i))) downAim_ = i;
    if (downAim_) {
        DisplayObject& picture = *pictures.at(downAim_);
        // A press during an earlier bounce would otherwise start from a shrunken picture, and the
        // yoyo would return to that size instead of 1.
        picture.setScale(1);
        TweenOptions thereAndBack;
        thereAndBack.repeat = 1;
        thereAndBack.yoyo = true;
        tween(picture, PRESS_SECONDS, {{Prop::scale, 0.9}}, thereAndBack);
        playButtonSound();
    }

    downX_ = pointerX(e);
    // The drag takes the cards from wherever a running slide has brought them
    // (and only these three ever slide, so no other card is left moving).
    for (MovieClip* c : {nowMc_, nextMc_, preMc_}) {
        Runtime::current()->tweens().killTweensOf(c);
        c->props().set("px", c->x());
    }
    Stage& stage = Runtime::current()->stage();
    // A second press without a release in between replaces the earlier stage listeners, so one
    // release is not handled twice.
    move_.disconnect();
    up_.disconnect();
    move_ = listen(stage, PointerEvent::MOVE, [this](Event& m) { onmove(pointerX(m)); });
    up_ = listen(stage, PointerEvent::UP, [this](Event& u) { onup(pointerX(u)); });
}

void CarouselScreen::onmove(double x) {
    nowMc_->setX(nowMc_->props().number("px") + (x - downX_));
    nextMc_->setX(nowMc_->x() + GAP);
    preMc_->setX(nowMc_->x() - GAP);
}

void CarouselScreen::onup(double x) {
    move_.disconnect();
    up_.disconnect();
    // A travel of -150 brings in the next card and 150 the previous one, while exactly 100 either
    // way still settles back. A travel of 15 settles too, and chooses a card only if the press
    // began on one.
    double d = x - downX_;
    if (d < -SWIPE) return toNext();
    if (d > SWIPE) return toPrev();
    slide(*nowMc_, 0);
    slide(*preMc_, -GAP);
    slide(*nextMc_, GAP);
    if (std::abs(d) < TAP && downAim_) choose(downAim_);
}

void CarouselScreen::toNext() {
    slide(*nowMc_, -GAP);
    // Going on from card 2, card 1 is hidden, 2 slides to -1350, 3 slides to 0, and 4 is put
    // straight at 1350, ready for the next drag.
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

void CarouselScreen::toPrev() {
    slide(*nowMc_, GAP);
    nextMc_->setVisible(false);
    slide(*preMc_, 0);
    int from = cid_;
    cid_ = wrap(cid_ - 1);
    nextMc_ = nowMc_;
    nowMc_ = preMc_;
    preMc_ = &card(wrap(cid_ - 1));
    placeCard(*preMc_, -GAP);
    // Stepping back from card 1 lands on card 6, so the marker goes straight to the last dot.
    if (cid_ == CARDS)
        settleMarker(CARDS);
    else
        hop(HOP_LEFT, from);
}

void CarouselScreen::hop(int frame, int from) {
    // A hop still in the air lands first, so the new one leaves from the dot it was heading for.
    if (hopOver_.connected()) settleMarker(from);
    potmc->gotoAndStop(frame);
    marker->play();
    // cid_ is read when "over" arrives; toNext and toPrev have updated it before calling hop, so
    // the marker settles on the new front card's dot.
    hopOver_ = listen(*marker, "over", [this] { settleMarker(cid_); });
}

void CarouselScreen::settleMarker(int number) {
    hopOver_.disconnect();
    marker->gotoAndStop(1);
    potmc->setX(dots.at(number)->x());
}

void CarouselScreen::choose(int number) {
    // Kept on the root, the number outlives this screen, and ready reads it to reopen on the same
    // card.
    root().props().set("doid", number);
    leave(Leave::to("game2").music("bgm2", true).atDark([this] { GameClip::of(*this).btset->setVisible(false); }));
}

}  // namespace cz

// The animal carousel at "game1" (symbol "m8474_138"): six cards in `box`
// (bt1..bt6, card N shows animal N), one in front at x 0 with its neighbours
// 1350 to either side, wrapping round endlessly. A drag moves the three; a
// release more than 100 units away brings the next or previous card in,
// anything less settles them back, and a tap (under 20 units) on a card
// chooses its animal: root `doid` and the workshop. The star `potmc` hops
// along the dots oo1..oo6 to the dot of the card in front; `btback` returns
// to the title.
//
// Each visit builds the carousel afresh and opens it on root `doid`.
#pragma once

#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class CarouselScreen : public Screen {
public:
    static constexpr const char* SYMBOL = "m8474_138";
    static constexpr int CARDS = 6;
    static constexpr double GAP = 1350;   // between neighbouring cards
    static constexpr double SWIPE = 100;  // a release beyond this changes the card
    static constexpr double TAP = 20;     // a release within this on a card chooses it
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double PRESS_SECONDS = 0.3;       // each way of a card picture's bounce
    static constexpr int HOP_RIGHT = 1, HOP_LEFT = 2;  // frames of the marker

    int cid() const { return cid_; }

private:
    void ready() override;
    MovieClip& card(int number) const { return *cards.at(number); }
    static int wrap(int number) { return (number - 1 + CARDS) % CARDS + 1; }
    void placeNeighbours();
    void placeCard(MovieClip& c, double x);
    void slide(MovieClip& c, double x);

    void ondown(Event& e);
    void onmove(double x);
    void onup(double x);
    double pointerX(const Event& e) const;
    void toNext();
    void toPrev();
    void choose(int number);

    // The marker: a hop to the neighbouring dot, or straight onto a dot.
    void hop(int frame, int from);
    void settleMarker(int number);

    PartSeries<MovieClip> cards{this, "box.bt", 1, CARDS};
    PartSeries<DisplayObject> pictures{this, "box.bt", 1, CARDS, ".con"};  // what bounces on a press
    PartSeries<DisplayObject> dots{this, "oo", 1, CARDS};
    Part<MovieClip> potmc{this, "potmc"};
    Part<MovieClip> marker{this, "potmc.con"};
    Part<SquashButton> btback{this, "btback"};

    int cid_ = 1;
    MovieClip *nowMc_ = nullptr, *nextMc_ = nullptr, *preMc_ = nullptr;
    int downAim_ = 0;  // the card pressed, or 0
    double downX_ = 0;
    Connection move_, up_, hopOver_;
};

}  // namespace cz

// The dog's show in acts, apart from its display: which trick button is
// current, which taps start a trick, when the waiting button's hint may play
// again, and when the show is won.
//
// Each act opens with the intro; when the dog has vanished the next button
// comes up (1, 2, 3, 4, 5, then 1 again) and waits for its tap, which starts
// the act's trick; the sixth trick wins.
//
// The first act's button `bt1` is on screen before it comes up, while the
// first intro plays. A trick started then would be cut off by the intro's end
// (the dog vanishes) and its end would never come, so taps count only while
// the act's button waits.
#pragma once

#include <string>

namespace cz {

class DogShow {
public:
    static constexpr int BUTTONS = 5;
    static constexpr int TRICKS_TO_WIN = 6;

    // The trick of a button by its instance name: the digit that is its third
    // character ("bt3" is trick 3); 0 for a name without one.
    static int trickOfButton(const std::string& name);

    // The current button, 1 to 5; 0 before the first has come up.
    int nowid() const { return nowid_; }
    int pcount() const { return pcount_; }
    bool hasEvent() const { return hasEvent_; }

    // The act's button comes up; returns it.
    int popNext();
    // A tap on a trick button: whether it starts a trick (then one plays).
    bool tap();
    // The trick has ended; returns whether that was the winning one.
    bool trickOver();
    // The button waits for its tap: its hint may play again.
    bool hintDue() const { return waiting_; }

private:
    int nowid_ = 0, pcount_ = 0;
    bool waiting_ = false, hasEvent_ = false;
};

}  // namespace cz

// The frame every play scene stands on ("sgame1" to "sgame6"). A scene is a
// PlayScene that states only its own rules of play and calls on this for
// what the six share:
//
//  - the back button `btback`, placed 10 in from the visible left edge, whose
//    click leaves for the carousel: everything the scene runs ends at once
//    (input, tick, tweens, delayed calls, timers), the channels of its music
//    row stop, the veil closes, and under it the carousel music starts and
//    the game clip jumps to "game1";
//  - the win: the back button hides and its click ends, the scene's presses
//    and tick end, and the character goes to the popup `winMc` with its scale
//    (the bird's winning music starts with it);
//  - the shake of the whole scene clip from its resting y, 30 down and back,
//    0.1 s a leg;
//  - the music of the six scenes, in one table;
//  - rounded random choices, and the clock in whole milliseconds.
//
// The presses and the tick that a win ends are registered through `onPress`
// and `onFrame`; everything else a scene starts goes through the Screen's
// own calls and ends when the scene is left.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class PlayScene : public Screen {
public:
    // A scene's row of the music table.
    struct Music {
        std::string setUpSound, setUpChannel;  // played at set-up, if any
        int setUpLoops = 0;
        std::string wonSound;                 // played on "bg" when the character goes to the popup, if any
        std::vector<std::string> stopOnBack;  // channels stopped at the back button's tap
        std::string carouselSound;            // played on "bg" under the closed veil on the way back
    };
    static const Music ELEPHANT, MONKEY, FROG, BIRD, DOG, RABBIT;

    static constexpr double SHAKE_DROP = 30;
    static constexpr double SHAKE_LEG_SECONDS = 0.1;

    // The scene clip's resting y, kept at set-up.
    double py() const { return py_; }

protected:
    explicit PlayScene(const Music& music) : music_(music) {}

    // The frame's part of set-up: keeps the resting y, places the back button
    // and listens for its click, plays the set-up sound of the music row.
    void setUpFrame();
    // The back button's click: the way back to the carousel. A scene whose art
    // would play on under the veil (an animation with its sounds) stops it in
    // its own `onback` and then calls this one.
    virtual void onback();

    // The win in one go: play ends and `character` goes to the popup at `scale`.
    void win(const std::shared_ptr<DisplayObject>& character, double scale) {
        endPlay();
        handToPopup(character, scale);
    }
    // The win's two steps, for a scene that hands its character over later:
    // the back button, the presses and (unless `keepTicking`) the tick end...
    void endPlay(bool keepTicking = false);
    // ...and the character goes to the popup.
    void handToPopup(const std::shared_ptr<DisplayObject>& character, double scale);
    void stopTicking() { tick_.disconnect(); }

    // A press on `target`, unless it lands on the back button.
    Connection onPress(DisplayObject& target, std::function<void(PointerEvent&)> fn);
    void onFrame(std::function<void()> fn) { tick_ = onEnterFrame(std::move(fn)); }

    // Shakes the scene clip for `legs` legs from rest, alternately 30 down and back.
    void shake(int legs);

    // A fresh uniform number in [0, 1); a + b·r rounded with .5 going up.
    static double random();
    static int rounded(double a, double b);
    // The clock in whole milliseconds, as the game's times are kept.
    static int nowMs();

private:
    bool onBackButton(const Event& e) const;

    Part<SquashButton> btback{this, "btback"};
    const Music& music_;
    double py_ = 0;
    std::vector<Connection> presses_, shake_;
    Connection back_, tick_;
};

}  // namespace cz

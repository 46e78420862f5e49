// How a screen leaves: the one screen-change sequence, with what differs from
// screen to screen as options.
//
//     leave(Leave::to("game1").stopping({"man", "warn"}).music("bgm1"));
//     leave(Leave::restart().ad(Leave::Ad::BeforeVeil).atDark([this] { setVisible(false); }));
//
// In order:
//  1. at once: the screen's activity ends (its input and other listeners,
//     timers, delayed calls, enter-frame and tick callbacks; its tweens run on
//     under the closing veil, unless it freezes), so a second tap starts
//     nothing; a leave under way ignores further ones; the listed sound
//     channels stop;
//  2. with Ad::BeforeVeil, the interstitial hook runs the rest as its after-action;
//  3. the veil closes at `speed` (0.1 unless told);
//  4. on "dark over", under the closed veil: the `atDark` action; with
//     Ad::AtDark, the hook runs the rest as its after-action;
//  5. the music given for before the jump starts on "bg"; the game clip jumps
//     to the label and stops there (or, for a restart, to "empty" and back to
//     the frame it was on); the music given for after the jump starts.
// The veil then opens by itself over the new screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cz {

class Screen;

class Leave {
public:
    enum class Ad { None, BeforeVeil, AtDark };
    static constexpr double SPEED = 0.1;

    static Leave to(std::string label);
    // The current screen built afresh, through the blank frame "empty".
    static Leave restart();

    Leave& ad(Ad when) {
        ad_ = when;
        return *this;
    }
    Leave& stopping(std::vector<std::string> channels) {
        stop_ = std::move(channels);
        return *this;
    }
    // On "bg", just before the jump; with `afterJump`, just after it.
    Leave& music(std::string sound, bool afterJump = false) {
        music_ = std::move(sound);
        musicAfterJump_ = afterJump;
        return *this;
    }
    Leave& atDark(std::function<void()> action) {
        atDark_ = std::move(action);
        return *this;
    }
    Leave& speed(double s) {
        speed_ = s;
        return *this;
    }
    // The screen's tweens end at once too: nothing of it moves under the veil.
    Leave& freeze() {
        freeze_ = true;
        return *this;
    }
    bool freezes() const { return freeze_; }

    // Runs the sequence for `screen`; the screen is kept alive until its jump is done.
    void run(Screen& screen) const;

private:
    explicit Leave(std::string label) : label_(std::move(label)) {}
    void jump(Screen& screen) const;

    std::string label_;  // empty for a restart
    Ad ad_ = Ad::None;
    std::vector<std::string> stop_;
    std::string music_;
    bool musicAfterJump_ = false;
    std::function<void()> atDark_;
    double speed_ = SPEED;
    bool freeze_ = false;
};

}  // namespace cz

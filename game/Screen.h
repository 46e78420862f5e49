// The base of every class that implements a library symbol: a whole screen,
// or a clip inside one that has code (a button, an effect). A screen is a
// class with declared parts, a `ready()` and its handlers:
//
//     class HelloScreen : public Screen {
//     public:
//         static constexpr const char* SYMBOL = "hello";
//     private:
//         void ready() override { onClick(back, [this] { leave(Leave::to("game1")); }); }
//         Part<SquashButton> back{this, "btback"};
//     };
//     library.registerClass<HelloScreen>(HelloScreen::SYMBOL);
//
// Its parts (Part.h) are checked when the object is built, before anything
// of it runs. `ready()` runs once in the object's life, on its first frame
// with its children built and the frame's data actions run; entering frame 1
// again does not run it again.
//
// Everything a screen registers through the calls below lives in its scope
// and ends when the screen is disposed (its timeline parent drops it): a
// disposed screen is never called again, wherever it is still held. Leaving
// ends all of it at once but the tweens, which run on under the veil. Each
// call returns a handle that ends the registration earlier.
//
// Constructors only declare (parts, frame scripts): the library also makes
// objects of a class just to read its declarations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Leave.h"
#include "Part.h"
#include "engine/display/MovieClip.h"
#include "engine/tween/TweenEngine.h"

namespace cz {

class Screen : public MovieClip {
public:
    Screen();
    ~Screen() override;

    // The declarations of this class, in the order they were written.
    const std::vector<const PartBase*>& parts() const { return parts_; }
    // The line that reports a fault of one of them: "FILE: symbol 'S': part 'P' (T): what".
    std::string partFault(const PartBase& part, const std::string& what) const;
    void declare(const PartBase& part) { parts_.push_back(&part); }

    // A leave is under way (from `leave` until its jump is done).
    bool leaving() const { return leaving_; }

protected:
    void ready() override {}

    template <class F>
    Connection onClick(DisplayObject& target, F handler) {
        return listen(target, PointerEvent::CLICK, std::move(handler));
    }
    template <class T, class F>
    Connection onClick(const Part<T>& target, F handler) {
        return onClick(*target, std::move(handler));
    }
    Connection onEnterFrame(std::function<void()> fn);
    // The frame ticker's `dt` (ms) and `factor`, every frame once it has started.
    Connection onTick(std::function<void(double dt, double factor)> fn);
    // A change of the screen metrics (ScreenSolution).
    Connection onResize(std::function<void()> fn);
    Connection after(double ms, std::function<void()> fn);
    Connection every(double ms, std::function<void()> fn);
    Connection delay(double seconds, std::function<void()> fn);
    Connection tween(DisplayObject& target, double seconds, TweenProps props, TweenOptions options = {});
    Connection sequence(std::vector<SequenceStep> steps);

    // Leaves for another screen (Leave.h); a second call while one runs does nothing.
    void leave(const Leave& how);

    // The root clip and the game clip of the tree this screen is in.
    MovieClip& root() const;
    MovieClip& game() const;

private:
    friend class Leave;
    void childrenBuilt() final;
    void left() { leaving_ = false; }

    std::vector<const PartBase*> parts_;
    bool leaving_ = false;
};

}  // namespace cz

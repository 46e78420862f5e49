// The parent gate: a sum of two small numbers and five answers to choose from.
// A parent who reads it passes with one right answer; a child tapping at
// random does not get through:
//   - The gate opens with its answers resting: dimmed, they brighten over the
//     rest, 2 s at first, twice as long after every wrong answer since the
//     last right one (at most 64 s), whether or not the gate was closed since.
//   - The first press on the gate's page is the answer. Only a press on the
//     right option once the answers are awake passes: the answer shows, and
//     one second later the gate hides and calls back whoever opened it. Any
//     other press (during the rest, on a wrong option, beside the options) is
//     a wrong answer: the sum shakes, and the gate closes without calling back.
//   - The back button closes the gate without an answer.
// While the second runs or the sum shakes the gate takes no input, the back
// button included, so a right answer always leads to the call back.
//
// The view comes from the resource bundle (symbol PANEL); `init` once with
// it. One per run, reached through getInstance (a runtime service). Call from
// the frame loop's thread.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/display/MovieClip.h"

namespace cz {

class ParentCheck : public std::enable_shared_from_this<ParentCheck> {
public:
    static constexpr const char* PANEL = "ParentCheck";
    static constexpr int OPTIONS = 5;
    static constexpr double INPUT_X = 546;  // where the sum stands in the page
    static constexpr double SHAKE_X = 754;
    static constexpr double REST_SECONDS = 2;
    static constexpr double LONGEST_REST_SECONDS = 64;
    static constexpr double RESTING_ALPHA = 0.3;  // of the answers as the rest begins

    static ParentCheck& getInstance();

    void init(const std::shared_ptr<MovieClip>& view);

    // Opens the gate with a new question; once it is passed, `callback` is
    // called on `callbackObj` with the elements of `callbackParams` as its
    // arguments. `callbackObj` must outlive the gate's pending call (the
    // services live for the run).
    template <class T, class... Args>
    void show(void (T::*callback)(Args...), T* callbackObj, std::tuple<std::decay_t<Args>...> callbackParams) {
        callback_ = [callback, callbackObj, params = std::move(callbackParams)] {
            std::apply([&](const auto&... a) { (callbackObj->*callback)(a...); }, params);
        };
        ask();
    }
    void hide();

    int answer() const { return answer_; }
    // The rest of the next opening, or of the one running (seconds).
    double rest() const;
    // The answers have rested and the first press on the page is taken as the answer.
    bool awake() const { return phase_ == Phase::Awake; }
    const std::shared_ptr<MovieClip>& view() const { return view_; }

private:
    enum class Phase { Hidden, Resting, Awake, Answered };

    void layout(PropertyBag&);
    void ask();
    void startRest();
    void endRest();
    void pagePressed(Event& e);
    int optionAt(const Event& e) const;
    void takeInput(bool on);
    void right();
    void wrong();
    void passed();
    std::shared_ptr<DisplayObject> part(const std::string& path) const;

    int answer_ = 0;
    std::shared_ptr<MovieClip> view_;
    std::function<void()> callback_;
    Phase phase_ = Phase::Hidden;
    int strikes_ = 0;                  // wrong answers since the last right one
    std::vector<Connection> resting_;  // the answers brightening, and their waking
    Connection pending_;               // the delay after a right answer, or the shake after a wrong one
    std::array<int, OPTIONS> shown_{};
};

}  // namespace cz

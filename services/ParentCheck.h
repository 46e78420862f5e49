// The parent gate: a sum of two small numbers and five answers to choose from.
// Only a press on the right one lets the user through: one second later the
// gate hides and calls back whoever opened it. A wrong answer shakes
// the sum and asks a new question. While the second runs or the sum shakes the
// gate takes no input, the back button included, so a right answer always
// leads to the call back.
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

#include "engine/display/MovieClip.h"

namespace cz {

class ParentCheck : public std::enable_shared_from_this<ParentCheck> {
public:
    static constexpr const char* PANEL = "ParentCheck";
    static constexpr int OPTIONS = 5;
    static constexpr double INPUT_X = 546;  // where the sum stands in the page
    static constexpr double SHAKE_X = 754;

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
    const std::shared_ptr<MovieClip>& view() const { return view_; }

private:
    void layout(PropertyBag&);
    void ask();
    void onOption(int index);
    void takeInput(bool on);
    void passed();
    void shake();
    std::shared_ptr<DisplayObject> part(const std::string& path) const;

    int answer_ = 0;
    std::shared_ptr<MovieClip> view_;
    std::function<void()> callback_;
    Connection pending_;  // the delay after a right answer, or the shake after a wrong one
    std::array<int, OPTIONS> shown_{};
};

}  // namespace cz

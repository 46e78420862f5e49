// Property tweens, sequences and delayed calls, advanced by elapsed time once a
// frame. Every start returns a Connection: disconnecting it stops the tween
// (without its completion), and a screen keeps it in its scope.
//
// A tween moves properties of a display object, named by `Prop` (so a name
// that is not one is a compile error): x, y, scaleX, scaleY, scale (both
// axes), rotation, alpha. Values kept in an object's property bag are not
// tweened by name; `value` animates any number through a setter. Start values
// are read when the tween begins (after its delay). A tween that begins takes
// over its properties: they are dropped from every running tween of the same
// object. A tween ends, without completion, when its object is disposed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Easing.h"
#include "engine/events/Connection.h"

namespace cz {

class DisplayObject;

struct TweenOptions {
    EaseFn ease = ease::quadOut;
    double delay = 0;  // seconds
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    int repeat = 0;     // further runs after the first; -1 without end
    bool yoyo = false;  // every other run goes backwards
};

enum class Prop { x, y, scaleX, scaleY, scale, rotation, alpha };

using TweenProps = std::vector<std::pair<Prop, double>>;

// One step of a sequence: a tween, a pause or a call.
struct SequenceStep {
    std::shared_ptr<DisplayObject> target;
    double seconds = 0;
    TweenProps props;
    TweenOptions options;
    std::function<void()> call;

    static SequenceStep tween(std::shared_ptr<DisplayObject> t, double s, TweenProps p, TweenOptions o = {}) {
        return {std::move(t), s, std::move(p), std::move(o), {}};
    }
    static SequenceStep wait(double s) { return {nullptr, s, {}, {}, {}}; }
    static SequenceStep then(std::function<void()> fn) { return {nullptr, 0, {}, {}, std::move(fn)}; }
};

class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();

    [[nodiscard]] Connection to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
                                TweenOptions options = {});
    // From the given values to the object's current ones.
    [[nodiscard]] Connection from(const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
                                  TweenOptions options = {});
    // A number from `from` to `to`, handed to the setter each step. A non-empty
    // key with an owner makes it take over like a named property.
    [[nodiscard]] Connection value(double from, double to, double seconds, std::function<void(double)> setter,
                                   TweenOptions options = {}, const std::shared_ptr<DisplayObject>& owner = nullptr,
                                   std::string key = {});
    [[nodiscard]] Connection delayedCall(double seconds, std::function<void()> fn);
    // Steps run one after another; each tween reads its start values when it begins.
    [[nodiscard]] Connection sequence(std::vector<SequenceStep> steps);

    void killTweensOf(const DisplayObject* target);
    bool isTweening(const DisplayObject* target) const;
    void advance(double ms);
    size_t activeCount() const;

    struct Tween;
    struct Sequence;

private:
    Connection add(std::shared_ptr<Tween> t);
    void begin(Tween& t);
    // Moves one tween on by `ms`; a completion finds in `overshoot_` how far
    // past the tween's end that went.
    void step(std::shared_ptr<Tween> t, double ms);

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Sequence>> sequences_;
    double overshoot_ = 0;
};

}  // namespace cz

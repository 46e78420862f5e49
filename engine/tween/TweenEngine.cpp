/*
 * Runs timed changes of object properties, setter values, delayed calls and sequences of these,
 * all driven by advance(). The public calls only queue a Tween; step() adds the elapsed time,
 * calls begin() once the delay is over, then writes the eased values and fires the callbacks. A
 * tween ends by clearing the `active` flag it shares with its Connection, and advance() erases
 * such entries after its pass. Callers give seconds, while the engine counts in milliseconds.
 */
#include "TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"

namespace cz {

namespace {

double readProp(DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::x:
            return o.x();
        case Prop::y:
            return o.y();
        case Prop::scaleX:
        // A uniform scale is read from the x axis alone, so an object scaled 2 by 1 starts its
        // `scale` tween at 2.
        case Prop::scale:
            return o.scaleX();
        case Prop::scaleY:
            return o.scaleY();
        case Prop::rotation:
            return o.rotation();
        case Prop::alpha:
            return o.alpha();
    }
    return 0;
}

void writeProp(DisplayObject& o, Prop p, double v) {
    switch (p) {
        case Prop::x:
            return o.setX(v);
        case Prop::y:
            return o.setY(v);
        case Prop::scale:
            return o.setScale(v);
        case Prop::scaleX:
            return o.setScaleX(v);
        case Prop::scaleY:
            return o.setScaleY(v);
        case Prop::rotation:
            return o.setRotation(v);
        case Prop::alpha:
            return o.setAlpha(v);
    }
}

// `scale` collides with either axis, but scaleX and scaleY do not collide with each other, so two
// tweens can drive them side by side.
bool overlaps(Prop a, Prop b) {
    if (a == b) return true;
    auto scaleParts = [](Prop s, Prop o) { return s == Prop::scale && (o == Prop::scaleX || o == Prop::scaleY); };
    return scaleParts(a, b) || scaleParts(b, a);
}

}  // namespace

struct TweenEngine::Tween {
    struct Channel {
        Prop prop = Prop::x;
        double from = 0, to = 0;
    };
    std::shared_ptr<ConnectionState> state = std::make_shared<ConnectionState>();
    std::weak_ptr<DisplayObject> target;
    // Tells a tween that never had an object from one whose object is gone; the weak pointer locks
    // to null in both cases.
    bool hasTarget = false;
    bool fromMode = false;  // `from`: the given values are the start
    std::vector<Channel> channels;
    std::function<void(double)> setter;  // value tweens
    std::string setterKey;
    // Both in milliseconds; `elapsed` includes the delay, which stays in seconds in `options`.
    double duration = 0, elapsed = 0;
    TweenOptions options;
    bool started = false;
};

TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() {
    for (auto& t : tweens_) t->state->active = false;
}

Connection TweenEngine::add(std::shared_ptr<Tween> t) {
    Connection c(t->state);
    tweens_.push_back(std::move(t));
    return c;
}

static std::shared_ptr<TweenEngine::Tween> makeTween(const std::shared_ptr<DisplayObject>& target, double seconds,
                                                     TweenProps props, TweenOptions options, bool fromMode) {
    auto t = std::make_shared<TweenEngine::Tween>();
    t->target = target;
    t->hasTarget = target != nullptr;
    t->fromMode = fromMode;
    // The end left at 0 is filled in later: `to` by from() at once, `from` by begin() when the
    // delay is over.
    for (auto& [p, v] : props) t->channels.push_back({p, fromMode ? v : 0, fromMode ? 0 : v});
    t->duration = std::max(0.0, seconds) * 1000;
    t->options = std::move(options);
    return t;
}

Connection TweenEngine::to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
                           TweenOptions options) {
    // Without an object nothing is queued, so onComplete does not run either.
    if (!target) return Connection();
    return add(makeTween(target, seconds, std::move(props), std::move(options), false));
}

Connection TweenEngine::from(const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
                             TweenOptions options) {
    if (!target) return Connection();
    auto t = makeTween(target, seconds, std::move(props), std::move(options), true);
    // The object shows the start values at once, not only after the delay.
    for (auto& ch : t->channels) {
        ch.to = readProp(*target, ch.prop);
        writeProp(*target, ch.prop, ch.from);
    }
    return add(std::move(t));
}

Connection TweenEngine::value(double from, double to, double seconds, std::function<void(double)> setter,
                              TweenOptions options, const std::shared_ptr<DisplayObject>& owner, std::string key) {
    auto t = makeTween(owner, seconds, {}, std::move(options), false);
    // The property is only a placeholder, as step() hands the value to the setter. An owner, if
    // given, ends the tween when it is disposed and limits which tweens `key` can replace.
    t->channels.push_back({Prop::x, from, to});
    t->setter = std::move(setter);
    t->setterKey = std::move(key);
    return add(std::move(t));
}

// A tween without channels, whose only effect is its completion. Even with 0 seconds the function
// waits for the next advance().
Connection TweenEngine::delayedCall(double seconds, std::function<void()> fn) {
    TweenOptions o;
    o.onComplete = std::move(fn);
    return add(makeTween(nullptr, seconds, {}, std::move(o), false));
}

struct TweenEngine::Sequence : std::enable_shared_from_this<Sequence> {
    TweenEngine* engine;
    std::vector<SequenceStep> steps;
    size_t next = 0;
    std::shared_ptr<ConnectionState> state = std::make_shared<ConnectionState>();
    Connection current;

    // `carried`: how far the pass that ended the last step went past its end,
    // which the next step runs at once, so that steps follow without a gap.
    void runNext(double carried = 0) {
        // Call steps run straight away, one after another, until a timed step is queued; `carried`
        // passes through them to that step.
        while (state->active && next < steps.size()) {
            SequenceStep& s = steps[next++];
            if (s.call) {
                auto keep = shared_from_this();
                s.call();
                continue;
            }
            TweenOptions o = std::move(s.options);
            auto userDone = std::move(o.onComplete);
            std::weak_ptr<Sequence> self = weak_from_this();
            o.onComplete = [self, userDone, engine = engine] {
                // Read before the user's callback, because overshoot_ is one field for the whole
                // engine and holds only the latest finish.
                double past = engine->overshoot_;
                if (userDone) userDone();
                if (auto s = self.lock()) s->runNext(past);
            };
            // A step without an object is a pause: a value tween from 0 to 0 that does nothing but
            // take its time.
            current = s.target ? engine->to(s.target, s.seconds, std::move(s.props), std::move(o))
                               : engine->value(
                                     0, 0, s.seconds, [](double) {}, std::move(o));
            // add() has just appended the new tween, so it is the last one. If a 100 ms step ends
            // at 112 ms, the next starts with 12 ms already run, and may itself finish here and
            // pass on the rest.
            if (carried > 0) engine->step(engine->tweens_.back(), carried);
            return;
        }
        state->active = false;
    }
};

Connection TweenEngine::sequence(std::vector<SequenceStep> steps) {
    auto s = std::make_shared<Sequence>();
    s->engine = this;
    s->steps = std::move(steps);
    sequences_.push_back(s);
    Connection c(s->state);
    // Leading call steps run inside this call, before the caller has the Connection.
    s->runNext();
    return c;
}

// Only clears flags, so it can be called from a callback during a pass. Value tweens owned by the
// object stop too, and onComplete does not run.
void TweenEngine::killTweensOf(const DisplayObject* target) {
    for (auto& t : tweens_)
        if (t->hasTarget && t->target.lock().get() == target) t->state->active = false;
}

bool TweenEngine::isTweening(const DisplayObject* target) const {
    for (auto& t : tweens_)
        if (t->state->active && t->hasTarget && t->target.lock().get() == target) return true;
    return false;
}

size_t TweenEngine::activeCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->state->active; });
}

void TweenEngine::begin(Tween& t) {
    t.started = true;
    auto target = t.target.lock();
    if (!target) return;
    // Start values are read now and not when the tween was queued, so a delayed tween sets out
    // from wherever the object has got to.
    if (!t.setter && !t.fromMode)
        for (auto& ch : t.channels) ch.from = readProp(*target, ch.prop);
    // Take over: the same properties leave every other started tween of this object.
    for (auto& other : tweens_) {
        // A tween still in its delay is left alone; it does its own taking over when it begins.
        if (other.get() == &t || !other->started || !other->state->active || !other->hasTarget) continue;
        if (other->target.lock() != target) continue;
        // Value tweens and property tweens do not displace each other; two value tweens collide
        // only on the same non-empty key.
        if (t.setter || other->setter) {
            if (t.setter && other->setter && !t.setterKey.empty() && t.setterKey == other->setterKey)
                other->state->active = false;
            continue;
        }
        auto taken = [&](Prop prop) {
            return std::any_of(t.channels.begin(), t.channels.end(),
                               [&](const Tween::Channel& c) { return overlaps(c.prop, prop); });
        };
        // A running "scale" keeps the axis that the new tween leaves alone.
        for (auto& oc : other->channels)
            if (oc.prop == Prop::scale && taken(Prop::scaleX) != taken(Prop::scaleY))
                oc.prop = taken(Prop::scaleX) ? Prop::scaleY : Prop::scaleX;
        // If scaleX is taken from a running `scale`, that channel has just become scaleY and
        // survives with its old range. If both axes are taken it is still `scale` and goes.
        std::erase_if(other->channels, [&](const Tween::Channel& oc) { return taken(oc.prop); });
        if (other->channels.empty()) other->state->active = false;
    }
}

void TweenEngine::advance(double ms) {
    // A stopped sequence stops its running step; a step stopped on its own
    // (its object disposed, or taken over) ends the sequence.
    for (auto& s : sequences_) {
        // A step that finishes normally has already put its successor in `current` through its
        // callback, so a disconnected `current` here means that the step was stopped.
        if (!s->state->active)
            s->current.disconnect();
        else if (!s->current.connected())
            s->state->active = false;
    }
    std::erase_if(sequences_, [](auto& s) { return !s->state->active; });

    const size_t count = tweens_.size();  // tweens started during this pass wait for the next
    // Indexed because callbacks may append to tweens_ and move its storage.
    for (size_t i = 0; i < count; ++i) step(tweens_[i], ms);
    std::erase_if(tweens_, [](auto& t) { return !t->state->active; });
}

// Takes its own reference, since a callback that queues a tween can reallocate tweens_ while this
// one is still running.
void TweenEngine::step(std::shared_ptr<Tween> t, double ms) {
    if (!t->state->active) return;
    std::shared_ptr<DisplayObject> target = t->target.lock();
    if (t->hasTarget && (!target || target->isDisposed())) {
        t->state->active = false;
        return;
    }
    t->elapsed += ms;
    double delay = t->options.delay * 1000;
    if (t->elapsed < delay) return;
    if (!t->started) begin(*t);
    if (!t->state->active) return;

    double runTime = t->elapsed - delay;
    int repeat = t->options.repeat;
    bool done = false;
    double cycle = 0, within = 1;
    if (t->duration <= 0) {
        done = true;
        // With no duration there is nothing to divide by; the tween counts as being in its last
        // cycle, so that yoyo still picks the right end.
        cycle = repeat < 0 ? 0 : repeat;
    } else {
        double runs = runTime / t->duration;
        // `repeat` counts the runs after the first, and a negative one never ends. With 500 ms and
        // repeat 3, 1250 ms gives 2.5 runs: cycle 2, halfway through.
        if (repeat >= 0 && runs >= repeat + 1) {
            done = true;
            cycle = repeat;
        } else {
            cycle = std::floor(runs);
            within = runs - cycle;
        }
    }
    // Odd cycles run back, so a yoyo tween with repeat 1 finishes on its start value.
    bool backwards = t->options.yoyo && (long long)(cycle) % 2 == 1;
    double p = t->options.ease(backwards ? 1 - within : within);
    if (done) p = backwards ? 0 : 1;  // land exactly on the end value
    for (auto& ch : t->channels) {
        double v = ch.from + (ch.to - ch.from) * p;
        if (t->setter)
            t->setter(v);
        else if (target)
            writeProp(*target, ch.prop, v);
    }
    if (t->options.onUpdate) t->options.onUpdate();
    // onUpdate or a setter may have stopped the tween, and then onComplete must not run.
    if (done && t->state->active) {
        // Cleared before the callback, so that code in it no longer finds this tween active.
        t->state->active = false;
        // Time past the end of the last run, for a following sequence step: 100 ms with repeat 2
        // at 312 ms leaves 12.
        overshoot_ = runTime - (t->duration <= 0 ? 0 : t->duration * (repeat + 1));
        if (t->options.onComplete) t->options.onComplete();
    }
}

}  // namespace cz

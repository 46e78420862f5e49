/*
 * Ties a library object to its declared parts and to the runtime's event sources. Once its
 * children exist, childrenBuilt checks the parts that declared themselves during construction; the
 * registration helpers pass this screen as owner to the listener, ticker, timer and tween
 * functions. leave cuts those registrations down and hands control to the Leave object, and
 * leaving_ stays set until left() is called.
 */
#include "Screen.h"

#include "GameRoot.h"
#include "PartCheck.h"
#include "ScreenSolution.h"
#include "Ticker.h"
#include "engine/host/Runtime.h"
#include "engine/timeline/SymbolTimeline.h"

namespace cz {

Screen::Screen() = default;
Screen::~Screen() = default;

std::string Screen::partFault(const PartBase& part, const std::string& what) const {
    if (auto* built = dynamic_cast<const SymbolTimeline*>(timeline()))
        return partFaultLine(built->symbol(), part, what);
    return "symbol '" + symbolName() + "': part '" + part.path() + "' (" + part.typeName() + "): " + what;
}

void Screen::childrenBuilt() {
    auto* built = dynamic_cast<const SymbolTimeline*>(timeline());
    if (!built) return;
    for (const PartBase* part : parts_)
        if (auto fault = checkPart(built->library(), built->symbol(), *part); !fault.empty())
            throw PartError(partFaultLine(built->symbol(), *part, fault));
}

Connection Screen::onEnterFrame(std::function<void()> fn) { return listen(*this, Event::ENTER_FRAME, std::move(fn)); }

Connection Screen::onTick(std::function<void(double dt, double factor)> fn) {
    return Ticker::getInstance().listen(*this, std::move(fn));
}

Connection Screen::onResize(std::function<void()> fn) {
    return ScreenSolution::getInstance().listen(*this, std::move(fn));
}

Connection Screen::after(double ms, std::function<void()> fn) { return afterMs(*this, ms, std::move(fn)); }

Connection Screen::every(double ms, std::function<void()> fn) { return everyMs(*this, ms, std::move(fn)); }

Connection Screen::delay(double seconds, std::function<void()> fn) { return delayed(*this, seconds, std::move(fn)); }

Connection Screen::tween(DisplayObject& target, double seconds, TweenProps props, TweenOptions options) {
    // shared_from_this needs a target that a shared_ptr already owns, so an object on the stack
    // cannot be tweened.
    return tweenTo(*this, target.shared_from_this(), seconds, std::move(props), std::move(options));
}

Connection Screen::sequence(std::vector<SequenceStep> steps) { return sequenceOf(*this, std::move(steps)); }

void Screen::leave(const Leave& how) {
    if (leaving_ || isDisposed()) return;
    // Set before anything is torn down, so a nested call to leave returns at the guard above.
    leaving_ = true;
    // The scope is cut down before run, so that what run registers on this screen is not removed
    // along with the rest.
    if (how.freezes())
        scope().clear();
    else
        scope().stopActivity();
    how.run(*this);
}

MovieClip& Screen::root() const {
    if (MovieClip* r = rootClip(*this)) return *r;
    throw PartError("symbol '" + symbolName() + "': not in the game's display tree");
}

MovieClip& Screen::game() const {
    if (MovieClip* g = gameClip(*this)) return *g;
    throw PartError("symbol '" + symbolName() + "': not below the game clip 'game'");
}

}  // namespace cz

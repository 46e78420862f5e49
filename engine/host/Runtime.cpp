/*
 * Drives a game frame by frame and gives its code the services through Runtime::current(). Host
 * input arrives as posted closures and touches the stage only when step() drains them. A step
 * moves the clock, then runs queued work, audio and HTTP polling, timers, the enter-frame event,
 * tweens and playing clips, in that order. The helpers at the end start timers and tweens and tie
 * them to a display object's scope.
 */
#include "Runtime.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/display/MovieClip.h"
#include "engine/net/HttpClient.h"

namespace cz {

namespace {
thread_local Runtime* currentRuntime = nullptr;

// Lists a clip before the clips inside it, and looks inside stopped clips too.
void collectPlaying(DisplayObject& o, std::vector<std::shared_ptr<MovieClip>>& out) {
    if (auto* clip = dynamic_cast<MovieClip*>(&o); clip && clip->isPlaying())
        out.push_back(std::static_pointer_cast<MovieClip>(clip->shared_from_this()));
    if (auto* c = dynamic_cast<Container*>(&o))
        for (auto& k : c->children()) collectPlaying(*k, out);
}
}  // namespace

Runtime::Runtime(RuntimeSetup setup)
    : clock_(setup.clock ? std::move(setup.clock) : std::make_unique<VirtualClock>()),
      random_(setup.random ? std::move(setup.random) : std::make_unique<SeededRandom>(1)),
      audio_(setup.audio ? std::move(setup.audio) : std::make_unique<RecordingAudioDevice>()),
      links_(setup.links ? std::move(setup.links) : std::make_unique<RecordingLinkOpener>()),
      drawer_(std::move(setup.drawer)),
      platform_(std::move(setup.platform)),
      directRouter_(*audio_),
      router_(&directRouter_),
      stage_(std::make_shared<Stage>(setup.stageWidth, setup.stageHeight)),
      previous_(currentRuntime),
      previousFrames_(EnterFrameList::makeCurrent(&enterFrame_)) {
    currentRuntime = this;
    library_.setSoundRouter(router_);
    lastTick_ = clock_->now();
}

// Services go from the back, each while those in front of it still exist. The previous runtime is
// made current again only after that, so nested runtimes must end in reverse order of creation.
Runtime::~Runtime() {
    // Nothing of the game may run while the services go away.
    stage_->dispose();
    while (!services_.empty()) services_.pop_back();
    currentRuntime = previous_;
    EnterFrameList::makeCurrent(previousFrames_);
}

Runtime* Runtime::current() { return currentRuntime; }

void Runtime::postPointer(const char* type, double x, double y) {
    // Copied because the closure runs in a later drain, when the caller's pointer may no longer be
    // valid.
    std::string t = type;
    events_.post([this, t, x, y] {
        if (t == PointerEvent::DOWN)
            stage_->pointerDown(x, y);
        else if (t == PointerEvent::MOVE)
            stage_->pointerMove(x, y);
        else if (t == PointerEvent::UP)
            stage_->pointerUp(x, y);
    });
}

void Runtime::postResize(int width, int height) {
    events_.post([this, width, height] { stage_->resize(width, height); });
}

void Runtime::postActivate(bool active) {
    events_.post([this, active] { stage_->dispatchEvent(active ? Event::ACTIVATE : Event::DEACTIVATE); });
}

void Runtime::step() {
    // Put back at the end, so that stepping one runtime leaves another current as it was.
    Runtime* outer = currentRuntime;
    currentRuntime = this;
    EnterFrameList* outerFrames = EnterFrameList::makeCurrent(&enterFrame_);
    clock_->frameTick(frameMs());
    double now = clock_->now();
    double dt = now - lastTick_;
    lastTick_ = now;

    events_.drain();  // 1
    audio_->poll(now);
    if (http_) http_->poll();
    timers_.tick(now);             // 2
    Event ef(Event::ENTER_FRAME);  // 3
    enterFrame_.dispatchEvent(ef);
    tweens_.advance(dt);                              // 4
    // Collected before any clip advances, because advancing may change the tree. The shared
    // pointers keep the clips alive, and the test below skips one disposed or taken off the stage
    // meanwhile.
    std::vector<std::shared_ptr<MovieClip>> playing;  // 5
    collectPlaying(*stage_, playing);
    for (auto& clip : playing)
        if (!clip->isDisposed() && clip->stage()) clip->advance();
    ++frames_;
    currentRuntime = outer;
    EnterFrameList::makeCurrent(outerFrames);
}

Connection owned(DisplayObject& owner, Connection c, Scope::Kind kind) {
    // Made before c is moved away. Both connections share one state, so either can end the
    // registration; if the scope has already ended, the returned one is disconnected.
    Connection second(c.state());
    owner.scope().add(std::move(c), kind);
    return second;
}

Connection afterMs(DisplayObject& owner, double ms, std::function<void()> fn) {
    return owned(owner, Runtime::current()->timers().setTimeout(ms, std::move(fn)));
}

Connection everyMs(DisplayObject& owner, double ms, std::function<void()> fn) {
    return owned(owner, Runtime::current()->timers().setInterval(ms, std::move(fn)));
}

// Runs with the tweens but counts as Activity, so stopActivity ends it, unlike the motions below.
Connection delayed(DisplayObject& owner, double seconds, std::function<void()> fn) {
    return owned(owner, Runtime::current()->tweens().delayedCall(seconds, std::move(fn)));
}

Connection tweenTo(DisplayObject& owner, const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
                   TweenOptions options) {
    return owned(owner, Runtime::current()->tweens().to(target, seconds, std::move(props), std::move(options)),
                 Scope::Kind::Motion);
}

Connection sequenceOf(DisplayObject& owner, std::vector<SequenceStep> steps) {
    return owned(owner, Runtime::current()->tweens().sequence(std::move(steps)), Scope::Kind::Motion);
}

}  // namespace cz

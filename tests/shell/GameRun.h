// The whole game in one process, as the hosts run it: the real library, the
// shell installed, the root `Main` on a stage of the given size. Helpers tap
// objects by their stage bounds, run frames until something holds, and check
// that a left screen keeps nothing live.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/display/MovieClip.h"
#include "engine/host/Runtime.h"
#include "shell/GameModule.h"

namespace cz::test {

struct GameRun {
    explicit GameRun(int width = 1080, int height = 1920, std::string language = "en") {
        RuntimeSetup setup;
        setup.stageWidth = width;
        setup.stageHeight = height;
        setup.platform.language = std::move(language);
        auto device = std::make_unique<RecordingAudioDevice>();
        audio = device.get();
        setup.audio = std::move(device);
        rt = std::make_unique<Runtime>(std::move(setup));
        loaded = rt->library().loadDirectory("assets/library");
        installShell(*rt);
    }

    // The root on the stage, its first frame entered there, as the hosts do.
    ::testing::AssertionResult start() {
        if (!loaded) return ::testing::AssertionFailure() << rt->library().errorText();
        root = rt->library().instantiate("Main");
        if (!root) return ::testing::AssertionFailure() << "no Main";
        root->setName("root");
        rt->stage().addChild(root);
        root->constructFirstFrame();
        return ::testing::AssertionSuccess();
    }

    MovieClip& game() const { return *root->getChild<MovieClip>("game"); }
    template <class T = MovieClip> std::shared_ptr<T> onGame(const std::string& name) const {
        return game().getChild<T>(name);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->step();
    }
    void ms(double n) {
        double until = rt->clock().now() + n;
        while (rt->clock().now() < until - 1e-6) rt->step();
    }
    // Runs frames until `done` holds (checked before each frame).
    ::testing::AssertionResult until(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return ::testing::AssertionSuccess();
            rt->step();
        }
        return done() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "never happened";
    }
    ::testing::AssertionResult untilLabel(const std::string& label) {
        return until([&] { return game().currentLabel() == label; });
    }

    void tap(const DisplayObject& obj) {
        Rect b = obj.stageBounds();
        double x = b.x + b.width / 2, y = b.y + b.height / 2;
        rt->stage().pointerDown(x, y);
        rt->stage().pointerUp(x, y);
    }

    // Nothing is registered in the runtime: no timer, tween or delayed call, no
    // enter-frame listener and no pointer listener on the stage. Holds on any
    // screen at rest, so whatever a left screen started has ended with it.
    ::testing::AssertionResult quiet() {
        if (size_t n = rt->timers().pending()) return ::testing::AssertionFailure() << n << " timers pending";
        if (size_t n = rt->tweens().activeCount()) return ::testing::AssertionFailure() << n << " tweens running";
        if (rt->enterFrame().hasEventListener(Event::ENTER_FRAME))
            return ::testing::AssertionFailure() << "an enter-frame listener";
        for (const char* type : {PointerEvent::DOWN, PointerEvent::MOVE, PointerEvent::UP, PointerEvent::CLICK})
            if (rt->stage().hasEventListener(type)) return ::testing::AssertionFailure() << "a stage " << type << " listener";
        return ::testing::AssertionSuccess();
    }

    // How often `sound` was started on `channel`.
    int plays(const std::string& sound, const std::string& channel) const {
        int n = 0;
        for (auto& e : audio->entries()) n += e.event == "play" && e.sound == sound && e.tag == channel;
        return n;
    }

    std::unique_ptr<Runtime> rt;
    RecordingAudioDevice* audio = nullptr;
    std::shared_ptr<MovieClip> root;
    bool loaded = false;
};

// Everything below a screen, held on to, to check after the screen is left
// that all of it is disposed and nothing it registered is still live.
class Leaving {
public:
    explicit Leaving(const std::shared_ptr<DisplayObject>& screen) { collect(screen); }

    ::testing::AssertionResult nothingLive() const {
        for (auto& o : objects_) {
            if (!o->isDisposed())
                return ::testing::AssertionFailure() << "'" << o->name() << "' (" << o->symbolName() << ") is not disposed";
            if (size_t n = o->scope().liveCount())
                return ::testing::AssertionFailure() << "'" << o->name() << "' (" << o->symbolName() << ") keeps "
                                                     << n << " registrations";
        }
        return ::testing::AssertionSuccess();
    }

private:
    void collect(const std::shared_ptr<DisplayObject>& o) {
        if (!o) return;
        objects_.push_back(o);
        if (auto* c = dynamic_cast<Container*>(o.get()))
            for (auto& k : c->children()) collect(k);
    }
    std::vector<std::shared_ptr<DisplayObject>> objects_;
};

}  // namespace cz::test

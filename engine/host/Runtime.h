// The running game's services and its frame loop. A host (window or headless)
// builds one Runtime with the backends it has, and it is reached from game and
// engine code through `Runtime::current()` while it lives: the one ambient
// context, like the display platform's global stage and timer services.
//
// One frame, `step()`:
//  1. platform events queued since the last frame, in arrival order (pointer,
//     activate/deactivate, resize, HTTP, sound completion);
//  2. timers that are due, in due order;
//  3. enterFrame, to its listeners in registration order;
//  4. tweens and delayed calls, by elapsed time;
//  5. timelines: every playing clip on the stage advances one frame;
// then the host renders.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "EventQueue.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundRouter.h"
#include "engine/display/BitmapDrawer.h"
#include "engine/display/EnterFrameList.h"
#include "engine/display/Stage.h"
#include "engine/net/LinkOpener.h"
#include "engine/platform/Platform.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "engine/time/Timers.h"
#include "engine/timeline/SymbolLibrary.h"
#include "engine/tween/TweenEngine.h"

namespace cz {

class HttpClient;

struct RuntimeSetup {
    int stageWidth = 1080, stageHeight = 1920;
    std::unique_ptr<Clock> clock;          // default: virtual
    std::unique_ptr<Random> random;        // default: seeded with 1
    std::unique_ptr<AudioDevice> audio;    // default: recording, silent
    std::unique_ptr<LinkOpener> links;     // default: recording
    std::unique_ptr<BitmapDrawer> drawer;  // default: none, pictures are left as they are
    PlatformInfo platform;
};

class Runtime {
public:
    explicit Runtime(RuntimeSetup setup = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() { return stage_; }
    SymbolLibrary& library() { return library_; }
    Clock& clock() { return *clock_; }
    Timers& timers() { return timers_; }
    TweenEngine& tweens() { return tweens_; }
    Random& random() { return *random_; }
    AudioDevice& audio() { return *audio_; }
    SoundRouter& sounds() { return *router_; }
    void setSoundRouter(SoundRouter* r) {
        router_ = r ? r : &directRouter_;
        library_.setSoundRouter(router_);
    }
    LinkOpener& links() { return *links_; }
    void setLinks(std::unique_ptr<LinkOpener> l) { links_ = std::move(l); }
    // Bitmap copies of display objects, or null when the host draws none.
    BitmapDrawer* drawer() { return drawer_.get(); }
    void setDrawer(std::unique_ptr<BitmapDrawer> d) { drawer_ = std::move(d); }
    const PlatformInfo& platform() const { return platform_; }
    PlatformInfo& platform() { return platform_; }
    EventQueue& events() { return events_; }
    EnterFrameList& enterFrame() { return enterFrame_; }
    HttpClient* http() { return http_; }
    void setHttpClient(HttpClient* c) { http_ = c; }

    double frameRate() const { return library_.frameRate(); }
    double frameMs() const { return 1000.0 / frameRate(); }
    long long frameCount() const { return frames_; }

    // The run's single instance of T, made on first use and destroyed with the
    // runtime (newest first, before the stage): the home of the game's
    // singletons, which the game reaches through their own getInstance.
    template <class T>
    T& service() {
        std::type_index key(typeid(T));
        for (auto& [k, p] : services_)
            if (k == key) return *static_cast<T*>(p.get());
        auto made = std::make_shared<T>();
        T& ref = *made;
        services_.emplace_back(key, std::move(made));
        return ref;
    }

    // Host input, queued for the next frame.
    void postPointer(const char* type, double x, double y);
    void postResize(int width, int height);
    void postActivate(bool active);

    void step();

private:
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<LinkOpener> links_;
    std::unique_ptr<BitmapDrawer> drawer_;
    PlatformInfo platform_;
    DirectSoundRouter directRouter_;
    SoundRouter* router_;
    HttpClient* http_ = nullptr;
    std::shared_ptr<Stage> stage_;
    SymbolLibrary library_;
    Timers timers_;
    TweenEngine tweens_;
    EventQueue events_;
    EnterFrameList enterFrame_;
    double lastTick_ = 0;
    long long frames_ = 0;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    Runtime* previous_;
    EnterFrameList* previousFrames_;
};

// Registrations that end with `owner` (usually the screen that starts them).
// Each returns a second handle to the registration, to end it earlier. Tweens
// and sequences are the owner's motions, the rest its activity (Scope).
Connection owned(DisplayObject& owner, Connection c, Scope::Kind kind = Scope::Kind::Activity);
Connection afterMs(DisplayObject& owner, double ms, std::function<void()> fn);
Connection everyMs(DisplayObject& owner, double ms, std::function<void()> fn);
Connection delayed(DisplayObject& owner, double seconds, std::function<void()> fn);
Connection tweenTo(DisplayObject& owner, const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
                   TweenOptions options = {});
Connection sequenceOf(DisplayObject& owner, std::vector<SequenceStep> steps);

}  // namespace cz

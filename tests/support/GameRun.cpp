/*
 * Builds a runtime with the game's modules installed, puts `Main` on its stage and drives it
 * through the game clip. Construction loads the library and installs the modules; start() must
 * then succeed before any helper that reaches game() is used. Pointer input passes through
 * toStage(), and the waits run frames through the harness. The setup functions near the end serve
 * tests that need their own random source, and FittedGame does the starting itself.
 */
#include "GameRun.h"

#include <stdexcept>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/cairo/CairoCanvas.h"
#include "engine/time/Random.h"
#include "game/PartCheck.h"
#include "game/ScreenSolution.h"
#include "game/Ticker.h"
#include "scenes/ScenesModule.h"
#include "shell/ShellModule.h"
#include "sound/SoundModule.h"
#include "sound/settings/SettingsModule.h"
#include "workshop/WorkshopModule.h"

namespace cz::test {

namespace {
RuntimeSetup setupOf(int width, int height, std::string language) {
    RuntimeSetup setup;
    setup.stageWidth = width;
    setup.stageHeight = height;
    setup.platform.language = std::move(language);
    setup.drawer = std::make_unique<CanvasDrawer>(std::make_unique<CairoCanvas>(1, 1), Fonts::debian());
    return setup;
}
}  // namespace

GameRun::GameRun(int width, int height, std::string language) : GameRun(setupOf(width, height, std::move(language))) {}

GameRun::GameRun(RuntimeSetup setup) : RunHarness(std::move(setup)) {
    // A failed load does not stop the construction: the flag is kept, the parts check is skipped,
    // and start() returns the library's error text.
    loaded = rt->library().loadDirectory("assets/library");
    installSoundChannels(*rt);
    installShell(*rt);
    installSettings(*rt);
    installWorkshop(*rt);
    installScenes(*rt);
    if (loaded) requireDeclaredParts(rt->library());
}

::testing::AssertionResult GameRun::start() {
    if (!loaded) return ::testing::AssertionFailure() << rt->library().errorText();
    root = rt->library().instantiate("Main");
    if (!root) return ::testing::AssertionFailure() << "no Main";
    root->setName("root");
    // On the stage first, so that whatever the first frame runs finds the root already there.
    rt->stage().addChild(root);
    root->constructFirstFrame();
    return ::testing::AssertionSuccess();
}

// Valid only after start() has succeeded: `root` is null until then, and the child is dereferenced
// without a check.
MovieClip& GameRun::game() const { return *root->getChild<MovieClip>("game"); }

DisplayObjectPtr GameRun::screen() const { return game().getChildAt(0); }

void GameRun::goTo(const std::string& label) { game().gotoAndStop(label); }

::testing::AssertionResult GameRun::untilLabel(const std::string& label, int maxFrames) {
    // The label is tested before each frame, so a clip already there returns with no frame run.
    return until([&] { return game().currentLabel() == label; }, maxFrames);
}

// Mapped at the time of the call: with the clip at scale 0.5 and no offset, (540, 960) becomes
// (270, 480).
Point GameRun::toStage(double x, double y) const { return game().localToGlobal({x, y}); }

void GameRun::press(double x, double y) {
    Point p = toStage(x, y);
    rt->stage().pointerDown(p.x, p.y);
}

void GameRun::move(double x, double y) {
    Point p = toStage(x, y);
    rt->stage().pointerMove(p.x, p.y);
}

void GameRun::release(double x, double y) {
    Point p = toStage(x, y);
    rt->stage().pointerUp(p.x, p.y);
}

void GameRun::drag(double x, double y, double dx, int steps) {
    press(x, y);
    frames(1);
    // From x = 100 with dx = 80 and 4 steps the moves go to 120, 140, 160 and 180, one frame each,
    // and the release is at 180.
    for (int i = 1; i <= steps; ++i) {
        move(x + dx * i / steps, y);
        frames(1);
    }
    release(x + dx, y);
}

::testing::AssertionResult GameRun::quiet() {
    // The first kind found live ends the check, so a failure names one kind and later ones may be
    // live too.
    if (size_t n = rt->timers().pending()) return ::testing::AssertionFailure() << n << " timers pending";
    if (size_t n = rt->tweens().activeCount()) return ::testing::AssertionFailure() << n << " tweens running";
    if (rt->enterFrame().hasEventListener(Event::ENTER_FRAME))
        return ::testing::AssertionFailure() << "an enter-frame listener";
    if (size_t n = Ticker::getInstance().listenerCount())
        return ::testing::AssertionFailure() << n << " tick callbacks";
    if (size_t n = ScreenSolution::getInstance().listenerCount())
        return ::testing::AssertionFailure() << n << " resize callbacks";
    for (const char* type : {PointerEvent::DOWN, PointerEvent::MOVE, PointerEvent::UP, PointerEvent::CLICK})
        if (rt->stage().hasEventListener(type))
            return ::testing::AssertionFailure() << "a stage " << type << " listener";
    return ::testing::AssertionSuccess();
}

int GameRun::plays(const std::string& sound, const std::string& channel) const {
    int n = 0;
    // Throws std::bad_cast when the setup brought a device that is not a recording one.
    for (auto& e : dynamic_cast<RecordingAudioDevice&>(rt->audio()).entries())
        n += e.event == "play" && e.sound == sound && e.tag == channel;
    return n;
}

// Leaves the drawer and the language as RuntimeSetup has them.
RuntimeSetup withRandom(std::unique_ptr<Random> random, int width, int height) {
    RuntimeSetup setup;
    setup.stageWidth = width;
    setup.stageHeight = height;
    setup.random = std::move(random);
    return setup;
}

RuntimeSetup drawing(std::vector<double> draws, int width, int height) {
    return withRandom(std::make_unique<SequenceRandom>(std::move(draws)), width, height);
}

FittedGame::FittedGame(int width, int height) : GameRun(width, height) { fit(); }

FittedGame::FittedGame(RuntimeSetup setup) : GameRun(std::move(setup)) { fit(); }

void FittedGame::fit() {
    // A constructor cannot return the assertion result, so a failed start leaves as an exception
    // with its message.
    if (auto started = start(); !started) throw std::runtime_error(started.message());
    frames(5);
}

}  // namespace cz::test

// The whole game in one process, as the hosts run it: the real library; the
// sound channels, the shell, the settings and the scenes installed and their
// parts checked; the root `Main` on a stage of the given size. Helpers go to
// screens, wait for them, give pointer input in design units (stage pixels
// mapped through the game clip's fitting), read the sound log of the default
// recording device and check that a screen at rest keeps nothing live.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RunHarness.h"
#include "engine/display/MovieClip.h"

namespace cz::test {

class GameRun : public RunHarness {
public:
    explicit GameRun(int width = 1080, int height = 1920, std::string language = "en");
    // With the runtime's own backends (a random source, an audio device that knows lengths).
    explicit GameRun(RuntimeSetup setup);

    // The root on the stage, its first frame entered there, as the hosts do.
    ::testing::AssertionResult start();

    MovieClip& game() const;
    template <class T = MovieClip>
    std::shared_ptr<T> onGame(const std::string& name) const {
        return game().getChild<T>(name);
    }
    // The screen clip the game clip shows now (its bottom child).
    DisplayObjectPtr screen() const;
    // Jumps the game clip to a screen, as a screen change does under the veil.
    void goTo(const std::string& label);
    ::testing::AssertionResult untilLabel(const std::string& label, int maxFrames = 3000);

    // Pointer input at design coordinates.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // Press, one frame, move by dx in `steps` frames, release where the pointer is.
    void drag(double x, double y, double dx, int steps = 4);

    // Nothing is registered in the runtime: no timer, tween or delayed call, no
    // enter-frame listener, tick or resize callback and no pointer listener on
    // the stage. Holds on any screen at rest, so whatever a left screen started
    // has ended with it.
    ::testing::AssertionResult quiet();

    // How often `sound` was started on `channel`.
    int plays(const std::string& sound, const std::string& channel) const;

    std::shared_ptr<MovieClip> root;
    bool loaded = false;

private:
    Point toStage(double x, double y) const;
};

// A runtime of the given stage size drawing from `random`.
RuntimeSetup withRandom(std::unique_ptr<Random> random, int width = 1080, int height = 1920);
// A runtime of the given stage size whose random source plays back `draws`
// over and over, for a scene laid out as a test needs it.
RuntimeSetup drawing(std::vector<double> draws, int width = 1080, int height = 1920);

// The game started and run until its game clip is fitted to the stage (100 ms
// after start), for tests that begin on a running game. Throws when the game
// cannot start.
struct FittedGame : GameRun {
    explicit FittedGame(int width = 1080, int height = 1920);
    explicit FittedGame(RuntimeSetup setup);

private:
    void fit();
};

}  // namespace cz::test

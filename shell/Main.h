// The root clip. Its frame script sets up the run: sound muting while the app
// is in the background, the fitting of the game clip `game` to the stage
// (100 ms after start and on every resize: the design height fills the stage
// height, the design centre sits on the stage centre), the root `language`,
// and 500 ms after start GameData, ScreenSolution, the promotion bar and the
// resource manager.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class Main : public MovieClip {
public:
    static constexpr double kDesignWidth = 1080, kDesignHeight = 1920;
    static constexpr double kFitDelayMs = 100, kStartupDelayMs = 500;
    static constexpr double kResumeVolume = 0.23;

    Main();

    // Scale and x of the game clip that fit the design to a stage.
    static double fitScale(double stageHeight) { return stageHeight / kDesignHeight; }
    static double fitX(double stageWidth, double stageHeight) {
        return stageWidth / 2 - kDesignWidth / 2 * fitScale(stageHeight);
    }

private:
    void init();
    void startup();
    void fit();
};

}  // namespace cz

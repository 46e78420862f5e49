// The root clip (symbol "Main"). Its set-up starts the run: sound muting while
// the app is in the background, the fitting of the game clip `game` to the
// stage (100 ms after start and on every resize: the design height fills the
// stage height, the design centre sits on the stage centre), the root
// `language`, and 500 ms after start GameData, ScreenSolution, the promotion
// bar and the resource manager.
#pragma once

#include "game/Screen.h"

namespace cz {

class Main : public Screen {
public:
    static constexpr const char* SYMBOL = "Main";
    static constexpr double kDesignWidth = 1080, kDesignHeight = 1920;
    static constexpr double kFitDelayMs = 100, kStartupDelayMs = 500;

    // Scale and x of the game clip that fit the design to a stage.
    static double fitScale(double stageHeight) { return stageHeight / kDesignHeight; }
    static double fitX(double stageWidth, double stageHeight) {
        return stageWidth / 2 - kDesignWidth / 2 * fitScale(stageHeight);
    }

private:
    void ready() override;
    void startup();
    void fit();

    Part<MovieClip> gameClip{this, "game"};
};

}  // namespace cz

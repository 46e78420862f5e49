// The finished-animal popup `winMc` on the game clip (symbol "m9121_79"). A
// won play scene hands it its dressed character: the completion effect
// `donemov` plays at once over the scene and, 2 s later, the box `con`
// bounces in with the character in its holder `amc`, offering play again
// (`bt1`: the same scene rebuilt through "empty") and back to the animals
// (`bt2`: the carousel).
//
// The game clip builds the popup once, so it outlives every screen. The
// character stays in `amc` after the popup hides, until the next show.
#pragma once

#include <memory>
#include <vector>

#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class WinPopup : public Screen {
public:
    static constexpr const char* SYMBOL = "m9121_79";
    static constexpr double SHOW_DELAY = 2;  // seconds from `show` to the box
    static constexpr double BOUNCE_SECONDS = 0.5;
    static constexpr double BOX_SCALE = 1.27;

    // Starts the effect and, after SHOW_DELAY, shows `character` at `scale`.
    // Each call brings in its own character; the holder is emptied each time.
    void show(std::shared_ptr<DisplayObject> character, double scale = 1);
    // Cancels every pending show and hides the popup.
    void stopWork();

private:
    void ready() override;
    void present(const std::shared_ptr<DisplayObject>& character, double scale);
    void leaveFor(Leave how);

    Part<MovieClip> con{this, "con"};
    Part<MovieClip> amc{this, "con.amc"};
    Part<SquashButton> bt1{this, "con.bt1"};
    Part<SquashButton> bt2{this, "con.bt2"};

    std::vector<Connection> pending_;
    Connection again_, animals_;
};

}  // namespace cz

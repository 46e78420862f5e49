// The elephant's play scene `m3064_435`: the painted elephant hops along a
// row of spring blocks. Pressing anywhere crouches it on its spring; the
// longer the hold, the longer the jump (1 to 4 units of 150). Landing on a
// block goes on; landing in a gap tips it over into the river (one unit
// beside a block, with a shake) or leaves it puzzled on the water (farther),
// and 2 s later it stands again on the nearest block. Standing on the last
// block wins.
//
// The world `scene` scrolls under the elephant by exactly its own moves, so
// the elephant, the power bar `tiao` and the hint `ts` keep their places on
// the screen.
#pragma once

#include <memory>
#include <vector>

#include "BlockRow.h"
#include "PowerBar.h"
#include "SpringBlock.h"
#include "scenes/frame/PlayScene.h"

namespace cz {

class ElephantScene : public PlayScene {
public:
    static constexpr const char* SYMBOL = "m3064_435";
    static constexpr double BLOCK_Y = 240;
    static constexpr double SQUEEZE = 0.7;       // the spring's y-scale at the end of a hold
    static constexpr double CROUCH = 229 * 0.3;  // how far the elephant sinks with it
    static constexpr double HOLD_SECONDS = 4;
    static constexpr double BAR_FULL_MS = 2000;
    static constexpr int BAR_BLOCKS = 3;  // the bar shows on the first three blocks
    static constexpr double JUMP_SECONDS = 1;
    static constexpr double JUMP_HEIGHT = 500;
    static constexpr double SINK = 200;
    static constexpr double SINK_SECONDS = 0.5;
    static constexpr double RESET_SECONDS = 2;
    static constexpr double PUT_BACK_SECONDS = 1;
    static constexpr int SHAKE_LEGS = 4;

    ElephantScene() : PlayScene(ELEPHANT) {}

    // What tests read of the play.
    const BlockRow& row() const { return row_; }
    int eleXX() const { return eleXX_; }
    int eleID() const { return eleID_; }
    bool isbusy() const { return isbusy_; }

private:
    void ready() override { init(); }
    void init();
    void onDown();
    void tick();
    void onUp();
    void updateY();
    void drop();
    void shake();
    void reset(int block);
    void alldone();

    // Where the world stands when the elephant is at `unit`: it scrolls by
    // exactly the elephant's moves from its place at unit 0.
    double sceneXAt(int unit) const;

    Part<MovieClip> scene{this, "scene"};
    Part<MovieClip> eleMc{this, "scene.eleMc"};
    Part<DisplayObject> endMc{this, "scene.endMc"};
    Part<PowerBar> tiao{this, "tiao"};
    Part<MovieClip> ts{this, "ts"};
    OptionalPart<MovieClip> jumpClip{this, "scene.eleMc.mv"};  // the jump, on the elephant's "jump" only

    int power_ = 0;
    int time_ = 0;
    BlockRow row_{{0}};
    bool isbusy_ = false;
    int eleXX_ = 0;
    double baseY_ = 0;
    int eleID_ = 0;
    std::vector<std::shared_ptr<SpringBlock>> mcs_;
    std::shared_ptr<MovieClip> elephant_;  // kept for the popup, which takes it out of the world
    double startX_ = 0;                    // the world's x while the elephant stands on the first block

    Connection release_, squeeze_, crouch_;
};

}  // namespace cz

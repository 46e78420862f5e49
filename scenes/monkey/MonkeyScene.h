// The monkey's play scene `m4695_586`: the painted monkey climbs a tower of
// floating rocks. Pressing the monkey and letting go makes it jump straight
// up; pressing the background left or right of it walks it that way (and
// steers it in the air). It lands on rocks from above; still rocks carry a
// fruit that it wears on its head, sliding rocks carry the monkey along. The
// world scrolls as it climbs and a fall past the ground puts everything back
// at ground level. Landing on the 30th rock, which carries the banana, wins.
#pragma once

#include <memory>
#include <vector>

#include "Climb.h"
#include "Rock.h"
#include "scenes/frame/PlayScene.h"

namespace cz {

class Sprite;

class MonkeyScene : public PlayScene {
public:
    static constexpr const char* SYMBOL = "m4695_586";
    static constexpr int POOL = 30;
    static constexpr double GROUND = 1698;
    static constexpr double WALK = 20;
    static constexpr double JUMP_SPEED = 45;
    static constexpr double GRAVITY = 1;
    static constexpr double BASE_HEIGHT = 1500;
    static constexpr double EDGE_ROOM = 300;    // rocks stay this far in from the visible edges
    static constexpr double STAND_ABOVE = 300;  // the monkey's origin above the rock it stands on
    static constexpr double LAND_REACH = 100;
    static constexpr double LAND_HALF_WIDTH = 280;
    static constexpr double STAND_HALF_WIDTH = 230;
    static constexpr double CRY_AFTER_MS = 1200;
    static constexpr int BANANA_FRAME = 6;

    MonkeyScene() : PlayScene(MONKEY) {}

    // What tests read of the play.
    bool flying() const { return flying_; }
    int ceng() const { return ceng_; }
    int dingCount() const { return dingCount_; }
    const std::vector<std::shared_ptr<Rock>>& nowrocks() const { return nowrocks_; }
    int checkTime() const { return checkTime_; }
    const std::shared_ptr<Rock>& nowban() const { return nowban_; }
    Sprite& rockLayer() const { return *rockContainer_; }

private:
    void ready() override { init(); }
    void init();
    void addnew(int kind = Rock::STILL);
    void ondown();
    void up();
    void bgdown(PointerEvent& e);
    void stageUp();
    void ontick();
    void move();
    void checkBan();
    void check();
    void land(Rock& rock);
    void pickUp(Rock& rock);
    void gameover();
    void showwin();

    double bottom() const;
    double topOf(Rock& rock) const;
    Point houIn(const DisplayObject& space) const;

    Part<MovieClip> bg{this, "bg"};
    Part<MovieClip> hou{this, "hou"};
    Part<MovieClip> ding{this, "hou.ding"};

    double tmax_ = 0, tmin_ = 0;
    double vx_ = 0;
    Climb climb_;
    int checkTime_ = -1;
    bool soundPlaying_ = false;
    double localx_ = 0;
    std::shared_ptr<Rock> nowban_;
    std::shared_ptr<Rock> walkedOff_;  // the rock the monkey walked off, passed over until it lands again
    bool flying_ = false;
    int dingCount_ = 0;
    int guoFrame_ = 0;
    double vy_ = 0, ay_ = 0;
    std::shared_ptr<Sprite> rockContainer_;
    double min_ = 0, max_ = 0;
    std::vector<std::shared_ptr<Rock>> pre_rocks_, nowrocks_;
    std::vector<std::shared_ptr<MovieClip>> pre_guos_, nowguos_;
    double baseHeight_ = BASE_HEIGHT, gap_ = Climb::ROCK_GAP;
    int ceng_ = 0;
    std::shared_ptr<MovieClip> monkey_;  // kept for the popup, which takes it out of the scene

    Connection jumpRelease_, walkRelease_, houPress_, bgPress_;
    Connection settle_;  // the rock layer back to ground level after a fall
};

}  // namespace cz

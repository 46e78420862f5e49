// A floating rock `ROCK` of the monkey's tower. Frames: 1 a still rock that
// carries a fruit, 2 a rock that slides from side to side, 3 the top rock
// with its banana `bana`. The top edge of `con` is the line the monkey lands
// on. Per rock the game keeps `state`, its sliding step per frame `speedx`
// and its fruit `guo`.
#pragma once

#include "game/Screen.h"

namespace cz {

class Rock : public Screen {
public:
    static constexpr const char* SYMBOL = "ROCK";
    enum Kind { STILL = 1, SLIDING = 2, TOP = 3 };

    int kind() const { return currentFrame(); }
    void setKind(int kind) { gotoAndStop(kind); }

    double state() const { return props().number("state"); }
    void setState(double s) { props().set("state", s); }
    double speedx() const { return props().number("speedx"); }
    void setSpeedx(double v) { props().set("speedx", v); }
    std::shared_ptr<MovieClip> guo() const { return props().objectAs<MovieClip>("guo"); }
    void setGuo(std::shared_ptr<MovieClip> fruit) { props().set("guo", std::move(fruit)); }

    Part<DisplayObject> con{this, "con"};
    OptionalPart<DisplayObject> bana{this, "bana"};
};

}  // namespace cz

// How the bird walks. The bird keeps its place on the screen and the landscape
// scrolls under it, STEP units a frame against the way it faces, within the
// range in which the ground still covers the screen; at either end the bird
// turns round, unless its food lies further that way: on a screen wide enough
// that the landscape stops before the food is in reach, the bird itself walks
// on to it while the landscape stays at its end. A turn holds the walk for at
// most TURN_FRAMES frames (the turn animation's end releases it sooner), and a
// meal holds it until released.
#pragma once

namespace cz {

class BirdWalk {
public:
    static constexpr double STEP = 10;
    static constexpr int TURN_FRAMES = 20;
    static constexpr int HELD = 1000000;  // held until `walkOn`
    static constexpr double REACH = 200;  // the bird stops this far from its food

    enum Facing { RIGHT = 1, LEFT = 2 };
    enum class Steer { None, Turn, Walk };
    enum class Frame { Held, Standing, Scrolled, WalkedOn, TurnAtEnd };

    // The landscape's range of x in which the ground area (left to right, in
    // the scene's coordinates at landscape x 0) covers the visible width.
    struct Range {
        double min, max;
        static Range covering(double groundLeft, double groundRight, double visibleLeft, double visibleRight) {
            return {visibleRight - groundRight, visibleLeft - groundLeft};
        }
        bool holds(double x) const { return x >= min && x <= max; }
    };

    // A target `dx` away (positive to the right) that the bird faces away from: it must turn first.
    bool facesAwayFrom(double dx) const { return (dx > 0 && direction_ != RIGHT) || (dx < 0 && direction_ != LEFT); }
    // Turns toward `dx` and walks that way once turned.
    void turnToward(double dx) {
        holdcount_ = TURN_FRAMES;
        speedx_ = dx > 0 ? -STEP : STEP;
    }
    // Whether something `dx` away lies the way the bird walks.
    bool ahead(double dx) const { return dx * birdStep() > 0; }
    // The bird's own step when it walks on at the landscape's end.
    double birdStep() const { return -speedx_; }
    // Before its first walk the bird stands, facing right.
    bool standing() const { return speedx_ == 0; }
    void startRight() { speedx_ = -STEP; }
    // A tap on the ground `dx` away: turn toward it, or walk on that way.
    Steer toGround(double dx);
    // The turn animation has ended: the bird faces the other way and walks.
    void turned() {
        holdcount_ = 0;
        direction_ = direction_ == RIGHT ? LEFT : RIGHT;
    }
    // Arrived at food: wait until the meal is over.
    void hold() { holdcount_ = HELD; }
    // After the meal: on the way it faces.
    void walkOn() {
        holdcount_ = 0;
        speedx_ = direction_ == RIGHT ? -STEP : STEP;
    }
    // One frame: scrolls the landscape at `landscapeX`; at an end, walks on
    // when `foodAhead`, else turns.
    Frame step(double& landscapeX, Range range, bool foodAhead = false);

    static bool reached(double foodX, double birdX) { return (foodX > birdX ? foodX - birdX : birdX - foodX) < REACH; }
    // Where the bird stands to eat food at `foodX`.
    static double standOff(double foodX, double birdX) { return foodX > birdX ? foodX - REACH : foodX + REACH; }

    int direction() const { return direction_; }
    double speedx() const { return speedx_; }
    int holdcount() const { return holdcount_; }

private:
    double speedx_ = 0;
    int holdcount_ = 0;
    int direction_ = RIGHT;
};

}  // namespace cz

/*
 * Judges taps by frame, lays out the area for faces and turns random draws into the places, songs,
 * moves and kicks of the dance.
 */
#include "DanceRules.h"

#include "engine/time/Random.h"

namespace cz::dance {

namespace {
constexpr int LAST_EARLY = 15, LAST_IN_TIME = 22, LAST_LATE = 30;
constexpr double SIDE_MARGIN = 100, TOP_MARGIN = 300, BOTTOM_MARGIN = 200;
constexpr double ABOVE_SPAN = 300, BELOW_TOP = 400, BELOW_SPAN = 100;
}  // namespace

Tap judge(int faceFrame) {
    if (faceFrame <= LAST_EARLY) return Tap::Early;
    if (faceFrame <= LAST_IN_TIME) return Tap::InTime;
    if (faceFrame <= LAST_LATE) return Tap::Late;
    return Tap::Nothing;
}

FaceArea faceArea(Point topLeft, Point bottomRight, double stageHeight) {
    FaceArea a;
    // For visible corners (-600, -500) and (600, 500) and a stage height of 800, pw is 1000 and ph
    // is 1000 - 200 - 200 = 600, starting at (-500, -200).
    a.pw = bottomRight.x - topLeft.x - 2 * SIDE_MARGIN;
    a.ph = bottomRight.y - topLeft.y - BOTTOM_MARGIN - stageHeight / 4;
    a.p0 = {topLeft.x + SIDE_MARGIN, topLeft.y + TOP_MARGIN};
    return a;
}

Point placeFace(const FaceArea& area, Random& random) {
    Point p{area.p0.x + area.pw * random.next(), area.p0.y + area.ph * random.next()};
    bool inBox =
        -DANCER_HALF_WIDTH < p.x && p.x < DANCER_HALF_WIDTH && -DANCER_HALF_HEIGHT < p.y && p.y < DANCER_HALF_HEIGHT;
    // Only y is drawn again, x stays; a y of exactly 0 counts as the lower half.
    if (inBox) p.y = p.y < 0 ? area.p0.y + ABOVE_SPAN * random.next() : BELOW_TOP + BELOW_SPAN * random.next();
    return p;
}

int song(Random& random) { return random.next() > 0.5 ? 1 : 2; }
int move(Random& random) { return random.roundedChoice(2, 3); }
int kick(Random& random) { return random.roundedChoice(1, 5); }

}  // namespace cz::dance

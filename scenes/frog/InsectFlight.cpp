/*
 * Draws a flight; with corners at y 0 and 600 it starts between 100 and 300.
 */
#include "InsectFlight.h"

#include "engine/time/Random.h"

namespace cz {

InsectFlight InsectFlight::launch(Random& random, Point topLeft, Point bottomRight, int day) {
    bool fromLeft = random.next() > 0.5;
    double third = (bottomRight.y - topLeft.y) / 3;
    double y = topLeft.y + third * random.next() + MARGIN;
    double speed = 5 + 5 * random.next();
    // 1 + 3r rounds to 1 to 4, so `day` can come up here too.
    int kind = random.next() > 0.5 ? day : random.roundedChoice(1, 3);
    if (fromLeft) return {topLeft.x - MARGIN, y, 1, speed, kind};
    return {bottomRight.x + MARGIN, y, -1, -speed, kind};
}

}  // namespace cz

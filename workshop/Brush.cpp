/*
 * Sets the brush's mode and colour from a button number, and renews the rainbow's colour during a
 * stroke.
 */
#include "Brush.h"

namespace cz {

void Brush::pick(int number, Random& random) {
    if (number == Palette::RAINBOW) {
        mode = RAINBOW;
        color = Palette::rainbow(random);
    } else {
        mode = COLOR;
        color = Palette::colorOf(number);
    }
}

bool Brush::turn(double now, Random& random) {
    // Exactly 200 ms is still too soon.
    if (mode != RAINBOW || now - dtime <= RAINBOW_MS) return false;
    dtime = now;
    color = Palette::rainbow(random);
    return true;
}

}  // namespace cz

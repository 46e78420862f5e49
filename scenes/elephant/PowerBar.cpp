/*
 * Sets the fill's height from a fraction: goTo(0.25) puts the fill at y 186.
 */
#include "PowerBar.h"

#include <algorithm>

namespace cz {

void PowerBar::ready() {
    h = 248;
    bar->setY(h);
}

void PowerBar::goTo(double f) { bar->setY((1 - std::min(f, 1.0)) * h); }

}  // namespace cz

// How far the elephant jumps, in units, for how long the press was held:
// every full half second adds a unit, up to four.
#pragma once

namespace cz {

constexpr int jumpPower(double heldMs) {
    if (heldMs < 500) return 1;
    if (heldMs < 1000) return 2;
    if (heldMs < 1500) return 3;
    return 4;
}

}  // namespace cz

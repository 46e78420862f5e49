/*
 * Lists a change's sounds in playing order: a croak first, then the rain if the new kind is RAIN.
 */
#include "Weather.h"

#include "engine/time/Random.h"

namespace cz {

Weather::Change Weather::afterMeal(int kind, int day, Random& random) {
    if (kind == day) return {};
    Change change{true, {{random.next() > 0.5 ? "frog1" : "frog2", 0}}};
    if (kind == RAIN) change.sounds.push_back({"rain", RAIN_LOOPS});
    return change;
}

}  // namespace cz

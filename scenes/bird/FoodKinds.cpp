/*
 * Draws the food kinds and looks up the pose that follows each meal.
 */
#include "FoodKinds.h"

#include <algorithm>

#include "engine/time/Random.h"

namespace cz {

const std::array<std::string, 5> FoodKinds::EFFECTS = {"baozha", "freeze", "rocket", "round", "paopao"};

int FoodKinds::draw(Random& random) { return random.roundedChoice(1, 4); }

std::vector<int> FoodKinds::atSetUp(Random& random) {
    std::vector<int> kinds(GROUND_ITEMS);
    for (int& k : kinds) k = draw(random);
    kinds[FIRST_FOOD - 1] = 1;
    return kinds;
}

const std::string& FoodKinds::effectAfter(int kind, bool floating) {
    // The clamp keeps a frame number outside 1 to 5 within the table; kind 4 then reads index 3,
    // "round".
    int k = floating ? FLOATING_EFFECT : std::clamp(kind, 1, int(EFFECTS.size()));
    return EFFECTS[std::size_t(k - 1)];
}

}  // namespace cz

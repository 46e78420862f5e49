// The bird's food. Ground food comes in five kinds, each eaten with its own
// surprise afterwards (the effect pose of the bird's `con`); floating food is
// always followed by the rocket, whatever frame of its drift it shows. Every
// new kind is 1 + 4r rounded: the middle three twice as often as 1 and 5.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace cz {

class Random;

struct FoodKinds {
    static constexpr int GROUND_ITEMS = 27;
    static constexpr int FIRST_FOOD = 5;  // `bt5`, just ahead of the bird, always starts as kind 1
    static constexpr int FLOATING_EFFECT = 3;
    static const std::array<std::string, 5> EFFECTS;  // the effect pose of kinds 1 to 5

    static int draw(Random& random);
    // The kinds of `bt1`..`bt27` at set-up: one draw each, in order, then `bt5` is 1.
    static std::vector<int> atSetUp(Random& random);
    // The pose after a meal of `kind` (the frame the food showed), floating or not.
    static const std::string& effectAfter(int kind, bool floating);
};

}  // namespace cz

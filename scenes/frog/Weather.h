// The pond's four backgrounds, one per insect kind (1 is rain), and what an
// eaten insect does to them: an insect of another kind than the current
// background brings its own background in, with a croak on the ambient
// channel; the rain's background then brings the rain back in the croak's
// place. An insect of the current kind changes nothing.
#pragma once

#include <string>
#include <vector>

namespace cz {

class Random;

struct Weather {
    static constexpr int RAIN = 1;
    static constexpr int RAIN_LOOPS = 100;

    struct Sound {
        std::string name;
        int loops = 0;
    };
    struct Change {
        bool changes = false;
        std::vector<Sound> sounds;  // played on the ambient channel in order, each taking the last one's place
    };

    // Eating an insect of `kind` under background `day`; draws the croak only on a change.
    static Change afterMeal(int kind, int day, Random& random);
};

}  // namespace cz

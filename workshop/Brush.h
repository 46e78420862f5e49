// The painting brush: its kind `mode` and colour. Mode 0 (nothing chosen yet)
// paints the current colour like mode 1; mode 2 is the rainbow, which changes
// colour while drawing, at most once every 200 ms; mode 3 is white.
#pragma once

#include <cstdint>

#include "Palette.h"
#include "engine/time/Random.h"

namespace cz {

class Brush {
public:
    enum Mode { NONE = 0, COLOR = 1, RAINBOW = 2, WHITE = 3 };
    static constexpr double WIDTH = 100;
    static constexpr double RAINBOW_MS = 200;

    // A colour button of the pages (1 to 16).
    void pick(int number, Random& random);
    void pickWhite() {
        mode = WHITE;
        color = Palette::WHITE;
    }
    // A stroke begins at `now` (ms).
    void startStroke(double now) { dtime = now; }
    // During a stroke: the rainbow takes a new colour (which may come out the
    // same) once more than 200 ms have passed since the last change; true when it did.
    bool turn(double now, Random& random);

    int mode = NONE;
    std::uint32_t color = Palette::START;
    double dtime = 0;
};

}  // namespace cz

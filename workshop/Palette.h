// The colours of the painting panel and the arithmetic of its pages. A page's
// colour buttons are named "bt" with their number (1 to 16) in the fourth and
// fifth characters; button 1 is the rainbow, 2 to 16 are `colors`, and the
// white button `bt6` lies outside the pages. Four pages, 839 apart, wrap round.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/time/Random.h"

namespace cz {

class Palette {
public:
    static constexpr int PAGES = 4;
    static constexpr double PAGE_GAP = 839;
    static constexpr double SWIPE = 20;  // a release further than this turns the page
    static constexpr int RAINBOW = 1;
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t START = 0xFF5294;

    // Buttons 2 to 16, in order.
    static constexpr std::array<std::uint32_t, 15> colors{0xFF5294, 0xD663D3, 0x86C667, 0xFFCE00, 0x009DFE,
                                                          0xFFA1D2, 0xE02526, 0xFC5C15, 0xFF81B4, 0xD87746,
                                                          0xAE3AFE, 0xDE1F8D, 0xFFFF27, 0x1781FF, 0xFFF0FB};
    // What the rainbow brush changes between.
    static constexpr std::array<std::uint32_t, 5> colors2{0xFF5294, 0xD663D3, 0x7ADAFC, 0xFFCE00, 0x3CAA6D};

    // The number a button's name holds (the leading digits of its fourth and
    // fifth characters), or 0 when the name holds none.
    static int buttonNumber(const std::string& name);
    // A name of a colour button: "bt" and a number from 1 to 16.
    static bool isButton(const std::string& name);
    // The colour of buttons 2 to 16.
    static std::uint32_t colorOf(int number) { return colors.at(size_t(number - 2)); }
    // A random rainbow colour: entry 4·r rounded half up, so the two ends come half as often.
    static std::uint32_t rainbow(Random& random) { return colors2[size_t(random.roundedChoice(0, 4))]; }

    // A page number brought back into 1..4.
    static int wrap(int page) { return (page - 1 + PAGES * 2) % PAGES + 1; }
    // The turn a swipe of `d` (units of `box`) makes on release: 1 to the
    // previous page (the pages move right), -1 to the next, 0 none.
    static int turnOf(double d) { return d > SWIPE ? 1 : d < -SWIPE ? -1 : 0; }
};

}  // namespace cz

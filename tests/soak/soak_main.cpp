// cupzoo-soak: the whole game under seeded random input (RandomSoak).
//   cupzoo-soak [--events N] [--seed S]
// Exit 0 when the game lived through it, 2 for wrong usage or a game that
// cannot start; anything else is a crash or a sanitizer's report.
#include <charconv>
#include <iostream>
#include <string>

#include "RandomSoak.h"

int main(int argc, char** argv) {
    cz::soak::SoakOptions options;
    options.library = CUPZOO_SOAK_LIBRARY;
    options.content = CUPZOO_SOAK_CONTENT;
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        long long value = -1;
        const char* text = i + 1 < argc ? argv[i + 1] : "";
        auto [end, error] = std::from_chars(text, text + std::char_traits<char>::length(text), value);
        if ((flag != "--events" && flag != "--seed") || error != std::errc() || *end || value < 0) {
            std::cerr << "usage: cupzoo-soak [--events N] [--seed S]\n";
            return 2;
        }
        if (flag == "--events")
            options.events = value;
        else
            options.seed = std::uint64_t(value);
    }
    cz::soak::RandomSoak soak(options);
    std::string error;
    if (!soak.start(error)) {
        std::cerr << "cupzoo-soak: " << error << "\n";
        return 2;
    }
    soak.run();
    std::cout << "soak: seed " << options.seed << ", " << soak.events() << " events over " << soak.frames()
              << " frames, " << (soak.online() ? "online" : "never online") << "; events per screen:\n";
    for (auto& [screen, count] : soak.screens())
        std::cout << "  " << (screen.empty() ? "(splash)" : screen) << ": " << count << "\n";
    return 0;
}

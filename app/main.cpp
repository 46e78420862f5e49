// The Cup Zoo program: the game in a window, or with --headless the same game
// driven by a script.
#include <iostream>

#include "GameHooks.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"

int main(int argc, char** argv) {
    cz::HostOptions options;
    options.library = CUPZOO_DEFAULT_LIBRARY;
    options.soundDir = CUPZOO_DEFAULT_SOUNDS;
    std::string error;
    if (!cz::loadPackageMetadata(CUPZOO_DEFAULT_APP_JSON, options.platform, error)) {
        std::cerr << "cupzoo: " << error << "\n";
        return 2;
    }
    bool help = false;
    if (!cz::parseHostOptions(argc, argv, options, error, help)) {
        std::cerr << "cupzoo: " << error << "\n" << cz::hostUsage();
        return 2;
    }
    if (help) {
        std::cout << cz::hostUsage();
        return 0;
    }
    if (options.headless) return cz::runHeadless(options, cz::gameHooks(), std::cout);
    std::cerr << "cupzoo: this build has no window host yet; run it with --headless --script FILE\n";
    return 2;
}

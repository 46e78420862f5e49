// cupzoo-assets check [--library DIR] [--checks DIR] [--sounds DIR]
// Loads the whole library, checks the parts every class of the game declares
// and applies every rules file; prints each finding with what it looked for
// and where, and exits 1 on any. The defaults are the source tree's library
// and rules and this build's sounds.
#include <iostream>
#include <string>

#include "AssetChecks.h"

namespace {
int usage() {
    std::cerr << "usage: cupzoo-assets check [--library DIR] [--checks DIR] [--sounds DIR]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string library = CUPZOO_DEFAULT_LIBRARY, checks = CUPZOO_DEFAULT_CHECKS, sounds = CUPZOO_DEFAULT_SOUNDS;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string* value = a == "--library"  ? &library
                             : a == "--checks" ? &checks
                             : a == "--sounds" ? &sounds
                                               : nullptr;
        if (a == "check")
            check = true;
        else if (value && i + 1 < argc && argv[i + 1][0])
            *value = argv[++i];
        else
            return usage();
    }
    if (!check) return usage();
    cz::CheckReport report = cz::checkLibrary(library, checks, sounds);
    for (auto& line : report.findings) std::cout << line << "\n";
    std::cout << report.symbols << " symbols, " << report.rulesFiles << " rules files, " << report.findings.size()
              << " findings\n";
    return report.findings.empty() ? 0 : 1;
}

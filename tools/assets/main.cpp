// cupzoo-assets check [--library DIR] [--checks DIR] [--sounds DIR]
// Loads the whole library and applies every rules file; prints each finding
// with its file, symbol and field, and exits 1 on any.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "AssetChecks.h"

int main(int argc, char** argv) {
    std::string library = CUPZOO_DEFAULT_LIBRARY, checks = CUPZOO_DEFAULT_CHECKS, sounds;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "check")
            check = true;
        else if (a == "--library")
            library = next();
        else if (a == "--checks")
            checks = next();
        else if (a == "--sounds")
            sounds = next();
        else {
            std::cerr << "usage: cupzoo-assets check [--library DIR] [--checks DIR] [--sounds DIR]\n";
            return 2;
        }
    }
    if (!check) {
        std::cerr << "usage: cupzoo-assets check [--library DIR] [--checks DIR] [--sounds DIR]\n";
        return 2;
    }
    cz::SymbolLibrary lib;
    if (!lib.loadDirectory(library)) {
        std::cout << lib.errorText();
        return 1;
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(checks, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    size_t findings = 0;
    for (auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        for (auto& line : cz::checkRules(lib, ss.str(), f.filename().string(), sounds)) {
            std::cout << line << "\n";
            ++findings;
        }
    }
    std::cout << lib.symbols().size() << " symbols, " << files.size() << " rules files, " << findings << " findings\n";
    return findings ? 1 : 0;
}

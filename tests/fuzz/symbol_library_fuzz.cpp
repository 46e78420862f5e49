// One library file, as the loader reads the game's asset library and the
// bundle's panels: loaded and, when it loads, every symbol built.
#include <cstdint>
#include <string>

#include "BuildAll.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cz::SymbolLibrary library;
    if (library.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json"))
        cz::fuzz::buildAll(library);
    return 0;
}

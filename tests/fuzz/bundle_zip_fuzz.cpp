// The resource bundle as downloaded: any bytes as the zip, loaded and, when it
// loads, every panel built.
#include <cstdint>
#include <string_view>

#include "BuildAll.h"
#include "services/bundle/ResourceBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto loaded = cz::ResourceBundle::load(std::string_view(reinterpret_cast<const char*>(data), size));
    if (loaded.ok()) cz::fuzz::buildAll(loaded.bundle->library());
    return 0;
}

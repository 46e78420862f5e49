// The configuration reply as it comes from the network, and what the game then
// reads of it: the bundle address and the showcase's cover frames.
#include <cstdint>
#include <string>

#include "engine/timeline/JsonReader.h"
#include "engine/timeline/LibraryLimits.h"
#include "services/ExternalResManagerConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto config = cz::parseRemoteConfig(std::string(reinterpret_cast<const char*>(data), size));
    if (!config) return 0;
    cz::isAcceptedBundleAddress(config->resURL, "https://svc.test");
    for (auto& cover : config->reply["covers"])
        if (cover.is_object() && cover.contains("frame")) cz::wholeNumber(cover["frame"], 1, cz::limits::kMaxFrames);
    cz::promoPage(config->thumbs.size(), 3, 5);
    return 0;
}

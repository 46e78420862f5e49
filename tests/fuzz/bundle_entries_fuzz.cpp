// The resource bundle with its entries replaced: a well-formed zip of whatever
// files the input names, so that the fuzzer works on the manifest, the panels
// and the pictures rather than on the zip format. The input is a list of
// files, each "NAME\n" and its bytes, separated by the line "@@@@@@"; the
// seeds are the real bundle's files in this form (scripts/fuzz makes them).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BuildAll.h"
#include "services/bundle/ResourceBundle.h"
#include "tests/bundle/MemoryZip.h"

namespace {

constexpr std::string_view kSeparator = "\n@@@@@@\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    cz::test::ZipEntries files;
    while (!input.empty() && files.size() < 64) {
        const size_t end = std::min(input.find(kSeparator), input.size());
        std::string_view part = input.substr(0, end);
        const size_t nameEnd = std::min(part.find('\n'), part.size());
        if (nameEnd > 0)
            files.emplace_back(std::string(part.substr(0, nameEnd)), part.substr(std::min(nameEnd + 1, part.size())));
        input.remove_prefix(std::min(end + kSeparator.size(), input.size()));
    }
    std::string error;
    const std::string zipped = cz::test::memoryZip(files, false, error);
    if (zipped.empty()) return 0;
    auto loaded = cz::ResourceBundle::load(zipped);
    if (loaded.ok()) cz::fuzz::buildAll(loaded.bundle->library());
    return 0;
}

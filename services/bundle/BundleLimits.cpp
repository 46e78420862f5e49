/*
 * Judges sizes and names only, never the content, and gives each fault as text, with an empty
 * string meaning no fault.
 */
#include "BundleLimits.h"

#include <algorithm>

namespace cz {

std::string checkBundleSize(size_t bytes, const BundleLimits& limits) {
    if (bytes <= limits.maxBundleBytes) return {};
    return "the bundle is " + std::to_string(bytes) + " bytes; the limit is " + std::to_string(limits.maxBundleBytes);
}

std::string checkBundleEntries(const std::vector<std::uint64_t>& unpackedSizes, const BundleLimits& limits) {
    if (unpackedSizes.size() > limits.maxEntries)
        return "the bundle has " + std::to_string(unpackedSizes.size()) + " files; the limit is " +
               std::to_string(limits.maxEntries);
    std::uint64_t unpacked = 0;
    for (std::uint64_t size : unpackedSizes) {
        // Comparing with the room left cannot wrap, because unpacked never exceeds the limit;
        // adding first could overflow on a huge declared size. With a limit of 100 and 60 counted,
        // 40 passes and 41 is refused.
        if (size > limits.maxUnpackedBytes - unpacked)
            return "the bundle unpacks to more than " + std::to_string(limits.maxUnpackedBytes) + " bytes";
        unpacked += size;
    }
    return {};
}

bool isSafeBundlePath(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    for (;;) {
        // The last part has no '/' after it, so npos is cut to the path's length. "a/" leaves an
        // empty last part and is refused.
        size_t end = std::min(path.find('/', start), path.size());
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

}  // namespace cz

// The bounds on a downloaded resource bundle, and the checks that a reader of
// its zip makes before it unpacks anything, in one place for every reader of
// the archive. The bundle arrives at every start from the network, so a bound
// missed here is a game that fails every online start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cz {

struct BundleLimits {
    size_t maxBundleBytes = 32u << 20;    // the zip as downloaded
    size_t maxUnpackedBytes = 64u << 20;  // all entries together, unpacked
    size_t maxEntries = 512;
    int maxPictureSide = 2048;            // width and height of each picture
    size_t maxPicturePixels = 32u << 20;  // all pictures together, decoded (4 bytes each)
    size_t maxJsonBytes = 4u << 20;       // the manifest and each library file (nesting: JsonReadOptions)
    // What the bundle's symbols hold at once, all of them together (each one
    // is also held to the library's own bounds). The panels need under 200
    // objects and 1000 segments; at the bounds, the worst drawing (segments
    // crossing the whole screen at the widest stroke) takes about a second to draw.
    long long maxObjects = 2000;
    long long maxSegments = 5000;
};

// Each returns what is wrong, or nothing.
std::string checkBundleSize(size_t bytes, const BundleLimits& limits);
// The entries' unpacked sizes as the archive declares them.
std::string checkBundleEntries(const std::vector<std::uint64_t>& unpackedSizes, const BundleLimits& limits);

// A path that stays inside the archive: relative, '/'-separated, without
// empty, '.' or '..' parts, without backslashes.
bool isSafeBundlePath(std::string_view path);

}  // namespace cz

// Bundles made in memory for the loader's tests: zips of named files, and PNG pictures.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/display/VectorPath.h"

namespace cz::test {

using Files = std::vector<std::pair<std::string, std::string>>;

// A zip of the files in order; `stored` keeps their bytes as they are, uncompressed.
std::string zipOf(const Files& files, bool stored = false);

// A PNG picture of one colour.
std::string pngOf(int width, int height, Argb color);

// The files with `name` replaced by, or added as, `content`.
Files with(Files files, const std::string& name, const std::string& content);

// `bytes` with every `from` replaced by `to` (same length, so a zip stays in shape).
std::string patched(std::string bytes, const std::string& from, const std::string& to);

}  // namespace cz::test

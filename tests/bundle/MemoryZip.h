// A zip archive written in memory with libzip, for the bundles that the loader's
// tests and fuzz targets make.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cz::test {

using ZipEntries = std::vector<std::pair<std::string, std::string_view>>;

// The archive of the entries in order; `stored` keeps their bytes as they are,
// uncompressed. Empty, with `error` saying why, when libzip refuses an entry or
// the archive.
std::string memoryZip(const ZipEntries& entries, bool stored, std::string& error);

}  // namespace cz::test

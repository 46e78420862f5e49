#pragma once

#include <filesystem>

namespace cupzoo::bundle {

// Packs every regular file below `source` into a zip archive at `output`, replacing it.
//
// The archive depends on nothing but the names and bytes of the files: entries are sorted
// by their path relative to `source` ('/' separated), and timestamps and permissions are
// fixed. Files and folders whose names start with '.' are left out, so editor and
// file-manager droppings never reach the bundle. Throws std::runtime_error, naming the
// path at fault, when the source cannot be read, holds no file or the archive cannot be
// written.
void packFolder(const std::filesystem::path& source, const std::filesystem::path& output);

}  // namespace cupzoo::bundle

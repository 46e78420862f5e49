/*
 * Makes the raw bytes that bundle tests feed to the loader: zips through memoryZip, pictures
 * through the engine's own PNG writer, and two ways to spoil them, one on the file list before
 * zipping and one on the finished bytes. Faults noticed here are recorded as failures of the
 * running test, and the helper still returns what it has.
 */
#include "BundleFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "MemoryZip.h"
#include "engine/render/PngWriter.h"

namespace cz::test {

std::string zipOf(const Files& files, bool stored) {
    // The entries only view the contents, so `files` has to outlive the memoryZip call.
    ZipEntries entries(files.begin(), files.end());
    std::string error;
    std::string bytes = memoryZip(entries, stored, error);
    if (!error.empty()) ADD_FAILURE() << error;
    return bytes;
}

std::string pngOf(int width, int height, Argb color) {
    BitmapData picture(width, height, true, color);
    // The process id keeps test processes running side by side off each other's file.
    auto file = std::filesystem::temp_directory_path() / ("cupzoo-bundle-" + std::to_string(getpid()) + ".png");
    PngResult written = writePng(picture, file.string());
    EXPECT_TRUE(written.ok()) << written.error;
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    return bytes;
}

Files with(Files files, const std::string& name, const std::string& content) {
    for (auto& [n, c] : files)
        if (n == name) {
            c = content;
            return files;
        }
    files.emplace_back(name, content);
    return files;
}

std::string patched(std::string bytes, const std::string& from, const std::string& to) {
    EXPECT_EQ(from.size(), to.size());
    size_t found = 0;
    // Searching on from behind the inserted text keeps a `to` that contains `from` from matching
    // again.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        ++found;
    }
    EXPECT_GT(found, 0u) << "'" << from << "' is not in the bytes";
    return bytes;
}

}  // namespace cz::test

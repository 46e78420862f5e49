#include "BundleFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/PngWriter.h"

namespace cz::test {

std::string zipOf(const Files& files, bool stored) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(out);
    zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    for (auto& [name, content] : files) {
        zip_source_t* source = zip_source_buffer_create(content.data(), content.size(), 0, &error);
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            ADD_FAILURE() << "cannot add " << name << ": " << zip_strerror(archive);
            continue;
        }
        if (stored) zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) ADD_FAILURE() << "cannot write the zip: " << zip_strerror(archive);
    std::string bytes;
    if (zip_source_open(out) == 0) {
        zip_source_seek(out, 0, SEEK_END);
        bytes.resize(size_t(zip_source_tell(out)));
        zip_source_seek(out, 0, SEEK_SET);
        zip_source_read(out, bytes.data(), bytes.size());
        zip_source_close(out);
    }
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

std::string pngOf(int width, int height, Argb color) {
    BitmapData picture(width, height, true, color);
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
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        ++found;
    }
    EXPECT_GT(found, 0u) << "'" << from << "' is not in the bytes";
    return bytes;
}

}  // namespace cz::test

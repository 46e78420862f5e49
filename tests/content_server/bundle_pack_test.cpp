/*
 * Checks packFolder by packing scratch folders and reading the archives back with libzip. The
 * tests hold it to three things: equal files give equal bytes whatever their dates or order of
 * writing, hidden files stay out and the rest is sorted by path, and a source with nothing to pack
 * raises an error and leaves no output. The same set of sample files feeds the first two.
 */
#include "bundle_packer.hpp"
#include "scratch_folder.hpp"
#include "service_fixture.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <ctime>
#include <map>

namespace cupzoo::content::test {
namespace {

namespace fs = std::filesystem;
using bundle::packFolder;

using Files = std::map<std::string, std::string>;

// The map keeps its names in byte order, which is also the order expected in the archive: capitals
// come before small letters, so panels/ParentCheck.json precedes panels/deeper. The picture needs
// its explicit length of 16, as a plain literal would end at its first zero byte.
const Files kBundleFiles = {
    {"manifest.json", R"({"format": 1, "pictures": {"thumb_a": "pictures/a.png"}, "panels": {}})"},
    {"pictures/a.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    {"panels/ParentCheck.json", R"({"symbols": {}})"},
    {"panels/deeper/GameCenter.json", R"({"symbols": {"x": 1}})"},
};

// Every entry of the archive at `file`, in archive order, with its bytes.
std::vector<std::pair<std::string, std::string>> entriesOf(const fs::path& file) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip refuse an archive whose records contradict each other, so opening
    // it is already a check.
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr) {
        ADD_FAILURE() << file << " does not open as a zip, libzip error " << code;
        return {};
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        // stat.size is the unpacked size, so one read can take in the whole entry.
        std::string bytes(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, i, 0);
        zip_fread(entry, bytes.data(), bytes.size());
        zip_fclose(entry);
        entries.emplace_back(stat.name, bytes);
    }
    // Closes the archive without writing anything back to it.
    zip_discard(archive);
    return entries;
}

// The modification dates that the archive at `file` gives its entries.
std::vector<std::time_t> datesOf(const fs::path& file) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    std::vector<std::time_t> dates;
    for (zip_int64_t i = 0; archive != nullptr && i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        dates.push_back(stat.mtime);
    }
    if (archive != nullptr) zip_discard(archive);
    return dates;
}

TEST(BundlePack, SameFilesPackToTheSameBytesWhateverTheirHistory) {
    const ScratchFolder first;
    for (const auto& [name, bytes] : kBundleFiles) first.write(name, bytes);

    // The same files again, written in the opposite order and dated years apart.
    const ScratchFolder second;
    for (auto it = kBundleFiles.rbegin(); it != kBundleFiles.rend(); ++it) {
        const fs::path file = second.write(it->first, it->second);
        // 900 days back, so any file date that reached the archive would make c.zip differ from
        // a.zip.
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24 * 900));
    }

    const ScratchFolder out;
    packFolder(first.path(), out.path() / "a.zip");
    packFolder(first.path(), out.path() / "b.zip");
    packFolder(second.path(), out.path() / "c.zip");

    const std::string a = readFile(out.path() / "a.zip");
    EXPECT_FALSE(a.empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two binary archives.
    EXPECT_TRUE(a == readFile(out.path() / "b.zip"));
    EXPECT_TRUE(a == readFile(out.path() / "c.zip"));

    // Dates taken from the clock would make a later build differ.
    std::tm newYear2021{};
    // tm_year counts from 1900, and tm_mday starts at 1: left at 0 it would mean the last day of
    // December 2020.
    newYear2021.tm_year = 2021 - 1900;
    newYear2021.tm_mday = 1;
    const std::vector<std::time_t> dates = datesOf(out.path() / "a.zip");
    ASSERT_EQ(dates.size(), kBundleFiles.size());
    for (const std::time_t date : dates) EXPECT_LT(date, std::mktime(&newYear2021));
}

TEST(BundlePack, ArchiveHoldsTheVisibleFilesSortedByRelativePath) {
    const ScratchFolder source;
    for (const auto& [name, bytes] : kBundleFiles) source.write(name, bytes);
    // Three ways to be hidden: a dot file at the top, one inside a visible folder, and a file with
    // an ordinary name inside a dot folder.
    source.write(".DS_Store", "finder");
    source.write("pictures/.a.png.swp", "editor");
    source.write(".git/HEAD", "ref: refs/heads/main");

    const ScratchFolder out;
    packFolder(source.path(), out.path() / "bundle.zip");
    const auto entries = entriesOf(out.path() / "bundle.zip");

    const std::vector<std::pair<std::string, std::string>> expected(kBundleFiles.begin(), kBundleFiles.end());
    // Comparing the lists in order checks names, bytes and sorting at once, and an extra entry
    // fails too.
    EXPECT_EQ(entries, expected);
}

TEST(BundlePack, UnusableSourceIsAnErrorNamingIt) {
    const ScratchFolder scratch;
    const fs::path plainFile = scratch.write("not-a-folder.txt", "text");
    const fs::path emptyFolder = scratch.path() / "empty";
    fs::create_directory(emptyFolder);
    const fs::path onlyHidden = scratch.path() / "hidden";
    // A folder with only a hidden file has nothing to pack, so it must fail just as the empty one
    // does.
    scratch.write("hidden/.keep", "");

    for (const fs::path& source : {scratch.path() / "missing", plainFile, emptyFolder, onlyHidden}) {
        SCOPED_TRACE(source.string());
        const fs::path output = scratch.path() / "out.zip";
        try {
            packFolder(source, output);
            // This failure does not end the test, so the remaining sources are still tried.
            ADD_FAILURE() << "packed an unusable source";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(source.string()), std::string::npos) << error.what();
        }
        // The four sources share one output path, so a file left behind by one would also show up
        // in the checks after it.
        EXPECT_FALSE(fs::exists(output));
    }
}

}  // namespace
}  // namespace cupzoo::content::test

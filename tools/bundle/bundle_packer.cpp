/*
 * Packs a folder into a zip in stages: the tree is walked into a sorted list of names and paths,
 * an archive is opened, then each file is read into memory and registered. Nothing is written
 * until the final close, so the archive handle has to last through the whole loop. Failures leave
 * as exceptions, and the handle's deleter then drops the unfinished archive.
 */
#include "bundle_packer.hpp"

#include <zip.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace cupzoo::bundle {
namespace {

namespace fs = std::filesystem;

// 2020-01-01 00:00 in MS-DOS date and time fields. The DOS fields are written directly
// because libzip's time_t setter goes through the local time zone.
constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
// Octal for a regular file with rw-r--r--. The Unix mode belongs in the upper 16 bits of a zip
// entry's external attributes, hence the shift where it is set.
constexpr zip_uint32_t kUnixFileMode = 0100644;

struct Entry {
    std::string name;
    fs::path file;
};

[[noreturn]] void fail(const std::string& what, const fs::path& path, const std::string& why) {
    throw std::runtime_error(what + " '" + path.string() + "': " + why);
}

// Looks at the last path component only, so a source folder that lies below a hidden parent still
// packs.
bool isHidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

std::vector<Entry> collectEntries(const fs::path& source) {
    std::error_code error;
    const fs::file_status status = fs::status(source, error);
    if (error) fail("cannot read source folder", source, error.message());
    if (!fs::is_directory(status)) fail("cannot read source folder", source, "not a folder");

    std::vector<Entry> entries;
    fs::recursive_directory_iterator it(source, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry& item = *it;
        if (isHidden(item.path())) {
            // Skipping the folder's own item is not enough: without this the walk would go on into
            // it and pack files such as .cache/data.
            if (item.is_directory()) it.disable_recursion_pending();
            continue;
        }
        // Folders get no entry of their own, so an empty one leaves no trace in the archive.
        if (item.is_directory()) continue;
        if (!item.is_regular_file()) fail("cannot pack", item.path(), "not a regular file");
        entries.push_back({fs::relative(item.path(), source).generic_string(), item.path()});
    }
    // A failed increment also ends the loop, so this check is what tells a broken walk from a
    // finished one.
    if (error) fail("cannot read source folder", source, error.message());
    if (entries.empty()) fail("cannot pack source folder", source, "it holds no files");

    // A directory walk has no defined order; sorting makes equal trees give equal archives.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) fail("cannot read", file, "cannot open");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) fail("cannot read", file, "read error");
    return bytes;
}

struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

Archive createArchive(const fs::path& output) {
    int code = 0;
    // ZIP_TRUNCATE ignores what an existing file holds, so no old entries carry over.
    zip_t* archive = zip_open(output.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // Copied into a string because the text belongs to the error object, which is released
        // next.
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail("cannot create archive", output, why);
    }
    return Archive(archive);
}

void addEntry(zip_t* archive, const Entry& entry, const std::string& bytes, const fs::path& output) {
    // The final 0 leaves the buffer in the caller's ownership.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr) fail("cannot add", entry.file, zip_strerror(archive));
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add takes over the source only when it succeeds, so it is freed on this path
        // alone.
        zip_source_free(source);
        fail("cannot add", entry.file, zip_strerror(archive));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_dostime(archive, at, kDosTime, kDosDate, 0) != 0 ||
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, kUnixFileMode << 16) != 0) {
        fail("cannot write archive", output, zip_strerror(archive));
    }
}

}  // namespace

void packFolder(const fs::path& source, const fs::path& output) {
    const std::vector<Entry> entries = collectEntries(source);
    Archive archive = createArchive(output);

    // libzip reads the buffers only when the archive is closed, so they must outlive it.
    std::deque<std::string> contents;
    for (const Entry& entry : entries) {
        // A deque keeps earlier strings where they are as it grows. A vector could move them, and
        // a short string's bytes move with it, leaving libzip with a stale pointer.
        contents.push_back(readFile(entry.file));
        addEntry(archive.get(), entry, contents.back(), output);
    }
    if (zip_close(archive.get()) != 0) {
        fail("cannot write archive", output, zip_strerror(archive.get()));
    }
    // A successful close has already freed the handle, so the deleter must not run. After a failed
    // close the handle is still valid, for the error text and the discard.
    archive.release();
}

}  // namespace cupzoo::bundle

// A zip archive read from memory with libzip, for the resource bundle. Opening
// checks the archive's consistency (one entry per name) and every entry name
// (isSafeBundlePath); reading an entry checks that it unpacks to exactly its
// declared size. The bytes given to `open` must outlive the archive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace cz {

class ZipArchive {
public:
    struct Entry {
        std::string name;
        std::uint64_t size;  // unpacked, as declared
        std::uint64_t index;
    };

    // The archive, or nullptr with `error` saying why.
    static std::unique_ptr<ZipArchive> open(std::string_view bytes, std::string& error);
    explicit ZipArchive(struct zip* archive) : zip_(archive) {}  // takes the archive over
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The files, folders left out.
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(std::string_view name) const;
    // False with `error` saying why when the entry does not unpack whole.
    bool read(const Entry& entry, std::string& out, std::string& error) const;

private:
    struct zip* zip_;
    std::vector<Entry> entries_;
};

}  // namespace cz

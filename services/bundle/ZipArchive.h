// A zip archive read from memory, for the resource bundle, with the project's own
// inflate (engine/codec) so that every host, the browser's included, reads the
// bundle with the same code. Opening reads the central directory and checks it
// (one disk, every entry inside the bytes, one entry per name, every entry name
// isSafeBundlePath); reading an entry checks that it unpacks to exactly its
// declared size and CRC-32. Entries are stored or deflated; encrypted entries
// and other methods are refused when read. The bytes given to `open` must
// outlive the archive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // An archive with no entries yet over `bytes`; `open` is the way to read one.
    explicit ZipArchive(std::string_view bytes) : bytes_(bytes) {}

    // The files, folders left out.
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(std::string_view name) const;
    // False with `error` saying why when the entry does not unpack whole.
    bool read(const Entry& entry, std::string& out, std::string& error) const;

private:
    // Where an entry's data is and how it is packed, from the central directory.
    struct Stored {
        std::uint64_t localHeader;
        std::uint64_t packedSize;
        std::uint32_t crc;
        std::uint16_t method, flags;
    };

    std::string_view bytes_;
    std::vector<Entry> entries_;
    std::vector<Stored> stored_;  // by Entry::index
};

}  // namespace cz

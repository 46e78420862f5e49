/*
 * Finds the files of a zip and unpacks one on request. open works backwards from the end record to
 * the central directory, then walks it once, filling entries_ and stored_ side by side without
 * unpacking anything. read follows an entry's index to its Stored record, from there to the local
 * header and the data, and hands out bytes only when their size and CRC match.
 */
#include "ZipArchive.h"

#include <algorithm>
#include <set>
#include <span>

#include "BundleLimits.h"
#include "engine/codec/Inflate.h"

namespace cz {

namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50, kDirectoryEntry = 0x02014b50, kLocalHeader = 0x04034b50;
// These are the fixed parts of the records; names, extra fields and comments follow them and have
// their lengths inside.
constexpr std::size_t kEndSize = 22, kDirectoryEntrySize = 46, kLocalHeaderSize = 30;
constexpr std::uint16_t kStored = 0, kDeflated = 8;
constexpr std::uint16_t kEncrypted = 1;

// Neither reader checks bounds, so callers first make sure the bytes exist. The cast to uint8_t
// matters where char is signed: 0xFF would otherwise widen to 0xFFFFFFFF and spoil the upper bits.
std::uint32_t le16(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t le32(std::string_view b, std::size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

// The end-of-central-directory record: the last one whose comment reaches the end exactly.
std::size_t findEnd(std::string_view bytes) {
    if (bytes.size() < kEndSize) return std::string_view::npos;
    // The comment's length has 16 bits, so the record starts at most 22 + 65535 = 65557 bytes
    // before the end, and the search need not go further back.
    const std::size_t lowest = bytes.size() > kEndSize + 0xFFFF ? bytes.size() - kEndSize - 0xFFFF : 0;
    // Starts one past the last possible place, because at-- lowers it before the body runs. With
    // exactly 22 bytes, at begins at 1 and the body sees 0.
    for (std::size_t at = bytes.size() - kEndSize + 1; at-- > lowest;)
        if (le32(bytes, at) == kEndOfDirectory && at + kEndSize + le16(bytes, at + 20) == bytes.size()) return at;
    return std::string_view::npos;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(std::string_view bytes, std::string& error) {
    const std::size_t end = findEnd(bytes);
    if (end == std::string_view::npos) {
        error = bytes.empty() ? "not a zip archive: no bytes" : "not a zip archive";
        return nullptr;
    }
    const std::uint32_t count = le16(bytes, end + 10), dirSize = le32(bytes, end + 12), dirAt = le32(bytes, end + 16);
    // Both disk numbers must be zero, and the entries on this disk must equal the total.
    if (le16(bytes, end + 4) != 0 || le16(bytes, end + 6) != 0 || le16(bytes, end + 8) != count) {
        error = "not a readable zip archive: archives split over several disks are not read";
        return nullptr;
    }
    // The all-ones values are what a zip64 archive puts in these fields, and zip64 is not read.
    // Testing dirAt against end first keeps end - dirAt from wrapping.
    if (count == 0xFFFF || dirAt == 0xFFFFFFFFu || dirAt > end || dirSize > end - dirAt) {
        error = "not a readable zip archive: the central directory is not inside the archive";
        return nullptr;
    }

    auto archive = std::make_unique<ZipArchive>(bytes);
    std::set<std::string, std::less<>> names;
    std::size_t at = dirAt;
    for (std::uint32_t i = 0; i < count; ++i) {
        // at never passes the directory's end, since next is checked below before it is taken, so
        // this subtraction cannot wrap.
        if (dirAt + dirSize - at < kDirectoryEntrySize || le32(bytes, at) != kDirectoryEntry) {
            error = "entry " + std::to_string(i) + ": cannot be read";
            return nullptr;
        }
        const std::size_t nameLength = le16(bytes, at + 28), extra = le16(bytes, at + 30),
                          comment = le16(bytes, at + 32);
        const std::size_t next = at + kDirectoryEntrySize + nameLength + extra + comment;
        if (next > dirAt + dirSize) {
            error = "entry " + std::to_string(i) + ": cannot be read";
            return nullptr;
        }
        // The values follow the order of Stored's fields, not their order in the directory, so a
        // change to the struct must be matched here.
        Stored s{le32(bytes, at + 42), le32(bytes, at + 20), le32(bytes, at + 16), std::uint16_t(le16(bytes, at + 10)),
                 std::uint16_t(le16(bytes, at + 8))};
        const std::uint64_t size = le32(bytes, at + 24);
        std::string name(bytes.substr(at + kDirectoryEntrySize, nameLength));
        at = next;
        // find returns the first match, so a second entry of the same name could never be reached
        // by name.
        if (!names.insert(name).second) {
            error = "two entries have the same name";
            return nullptr;
        }
        const bool folder = name.ends_with('/');
        // A folder's closing '/' would count as an empty last part, so "panels/" is checked as
        // "panels"; a lone "/" becomes empty and is refused.
        if (!isSafeBundlePath(folder ? std::string_view(name).substr(0, name.size() - 1) : std::string_view(name))) {
            error = "entry '" + name + "': not a plain relative path";
            return nullptr;
        }
        // This also puts the header below the archive's size, which read relies on when it
        // subtracts the two.
        if (s.localHeader >= dirAt) {
            error = "entry '" + name + "': its data is not inside the archive";
            return nullptr;
        }
        if (folder) continue;
        // The index is taken before the push to stored_, so it is the place the next line fills.
        // Folders skip both pushes, which keeps the two lists aligned.
        archive->entries_.push_back({std::move(name), size, archive->stored_.size()});
        archive->stored_.push_back(s);
    }
    return archive;
}

// The pointer leads into entries_, so it is valid only while the archive lives.
const ZipArchive::Entry* ZipArchive::find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

bool ZipArchive::read(const Entry& entry, std::string& out, std::string& error) const {
    out.clear();
    if (entry.index >= stored_.size()) {
        error = "not an entry of this archive";
        return false;
    }
    const Stored& s = stored_[entry.index];
    if (s.flags & kEncrypted) {
        error = "encrypted entries are not read";
        return false;
    }
    if (s.method != kStored && s.method != kDeflated) {
        error = "packed with a method other than stored or deflated";
        return false;
    }
    // The local header repeats the name and may carry an extra field of its own length.
    const std::uint64_t header = s.localHeader;
    if (bytes_.size() - header < kLocalHeaderSize || le32(bytes_, header) != kLocalHeader) {
        error = "damaged: no local header";
        return false;
    }
    // A header at 100 with an 8-byte name and no extra field puts the data at 100 + 30 + 8 = 138.
    const std::uint64_t dataAt = header + kLocalHeaderSize + le16(bytes_, header + 26) + le16(bytes_, header + 28);
    if (dataAt > bytes_.size() || s.packedSize > bytes_.size() - dataAt) {
        error = "damaged: the data runs past the archive";
        return false;
    }
    std::span<const std::uint8_t> packed(reinterpret_cast<const std::uint8_t*>(bytes_.data() + dataAt),
                                         std::size_t(s.packedSize));
    std::vector<std::uint8_t> unpacked;
    if (s.method == kStored) {
        unpacked.assign(packed.begin(), packed.end());
    } else {
        unpacked.reserve(std::size_t(entry.size));
        std::string why;
        // One byte of room past the declared size tells a longer body from an exact one.
        if (!inflateRaw(packed, unpacked, std::size_t(entry.size) + 1, why) && unpacked.size() <= entry.size) {
            // Reached when inflating fails within the declared size; a body that overruns it gets
            // the size message below.
            error = "damaged: " + why;
            return false;
        }
    }
    if (unpacked.size() != entry.size) {
        error = "does not unpack to its declared size";
        return false;
    }
    if (crc32(unpacked) != s.crc) {
        error = "CRC error";
        return false;
    }
    // Filled only after both checks, so out stays empty on each failure.
    out.assign(unpacked.begin(), unpacked.end());
    return true;
}

}  // namespace cz

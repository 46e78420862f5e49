#include "ZipArchive.h"

#include <zip.h>

#include <algorithm>

#include "BundleLimits.h"

namespace cz {

namespace {

std::string libzipMessage(zip_error_t& error) {
    std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    return message;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "not a zip archive: no bytes";
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    if (!source) {
        error = "cannot read the bundle: " + libzipMessage(zerr);
        return nullptr;
    }
    // Checking consistency also refuses two entries of one name.
    zip_t* z = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!z) {
        zip_source_free(source);
        const int code = zip_error_code_zip(&zerr);
        const std::string message = libzipMessage(zerr);
        error = code == ZIP_ER_EXISTS  ? "two entries have the same name"
                : code == ZIP_ER_NOZIP ? "not a zip archive"
                                       : "not a readable zip archive: " + message;
        return nullptr;
    }
    zip_error_fini(&zerr);
    auto archive = std::make_unique<ZipArchive>(z);

    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            error = "entry " + std::to_string(i) + ": cannot be read";
            return nullptr;
        }
        std::string name = st.name;
        const bool folder = name.ends_with('/');
        if (!isSafeBundlePath(folder ? std::string_view(name).substr(0, name.size() - 1) : std::string_view(name))) {
            error = "entry '" + name + "': not a plain relative path";
            return nullptr;
        }
        if (!folder) archive->entries_.push_back({std::move(name), st.size, zip_uint64_t(i)});
    }
    return archive;
}

ZipArchive::~ZipArchive() { zip_discard(zip_); }

const ZipArchive::Entry* ZipArchive::find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

bool ZipArchive::read(const Entry& entry, std::string& out, std::string& error) const {
    zip_file_t* file = zip_fopen_index(zip_, entry.index, 0);
    if (!file) {
        error = zip_strerror(zip_);
        return false;
    }
    out.assign(entry.size, '\0');
    const zip_int64_t got = entry.size ? zip_fread(file, out.data(), entry.size) : 0;
    // Reading on to the end makes libzip check the checksum and finds a longer body.
    char extra;
    const zip_int64_t more = got == zip_int64_t(entry.size) ? zip_fread(file, &extra, 1) : 0;
    std::string fault = got < 0 || more < 0 ? zip_file_strerror(file) : "";
    if (fault.empty() && (got != zip_int64_t(entry.size) || more != 0)) fault = "does not unpack to its declared size";
    if (zip_fclose(file) != 0 && fault.empty()) fault = "damaged";
    if (fault.empty()) return true;
    error = fault;
    out.clear();
    return false;
}

}  // namespace cz

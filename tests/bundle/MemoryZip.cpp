/*
 * Writes a zip into a libzip buffer source instead of a file, then reads the finished archive back
 * out of that source. The bytes exist only after zip_close, so the source must outlive the
 * archive. Each way out releases what libzip has not taken over.
 */
#include "MemoryZip.h"

#include <zip.h>

#include <cstdio>

namespace cz::test {

std::string memoryZip(const ZipEntries& entries, bool stored, std::string& error) {
    zip_error_t fault;
    zip_error_init(&fault);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &fault);
    zip_t* archive = out ? zip_open_from_source(out, ZIP_TRUNCATE, &fault) : nullptr;
    if (!archive) {
        error = std::string("cannot start the zip: ") + zip_error_strerror(&fault);
        // A failed open leaves the source with the caller, so it is freed here.
        if (out) zip_source_free(out);
        zip_error_fini(&fault);
        return {};
    }
    zip_error_fini(&fault);
    zip_source_keep(out);  // the archive lets go of it on closing; it holds the bytes
    for (auto& [name, content] : entries) {
        // The last argument 0 tells libzip not to free the content; it is read as late as
        // zip_close, so the caller's views must stay valid until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // Only a successful zip_file_add takes the source over.
            if (source) zip_source_free(source);
            error = "cannot add '" + name + "': " + zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(out);
            return {};
        }
        if (stored) zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    std::string bytes;
    if (zip_close(archive) != 0) {
        error = std::string("cannot write the zip: ") + zip_strerror(archive);
        zip_discard(archive);
    } else if (zip_source_open(out) == 0) {
        zip_source_seek(out, 0, SEEK_END);
        bytes.resize(size_t(zip_source_tell(out)));
        zip_source_seek(out, 0, SEEK_SET);
        if (zip_source_read(out, bytes.data(), bytes.size()) != zip_int64_t(bytes.size())) bytes.clear();
        zip_source_close(out);
    }
    zip_source_free(out);
    return bytes;
}

}  // namespace cz::test

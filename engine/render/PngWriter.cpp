/*
 * Moves bitmaps to and from PNG files. Writing lends the bitmap's pixels to a cairo surface;
 * reading loads the whole file into memory, after a check of its size, and hands it to the
 * decoder.
 */
#include "PngWriter.h"

#include <cairo.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace cz {

namespace {
// Compressed data beyond this cannot be a picture within any sensible bound.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

PngResult failure(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

PngResult writePng(const BitmapData& bitmap, const std::string& path) {
    if (bitmap.width() == 0 || bitmap.height() == 0) return failure("cannot write an empty picture to " + path);
    // Cairo asks for a mutable pointer, but writing a PNG only reads the pixels. The surface
    // borrows them, so the bitmap must outlive it, and the stride of width * 4 relies on rows
    // without padding.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.data()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width(),
                                                                   bitmap.height(), bitmap.width() * 4);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Destroyed before the status is looked at, so a failed write releases it too.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return failure("cannot write " + path + ": " + cairo_status_to_string(status));
    return {};
}

PngResult readPng(const std::string& path, int maxSide) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return failure("cannot open " + path);
    // The stream was opened at its end, so this position is the file's size, known before any
    // memory is reserved for it.
    std::streamoff size = in.tellg();
    if (size < 0 || std::uintmax_t(size) > kMaxFileBytes) return failure(path + " is too large for a picture");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return failure("cannot read " + path);
    PngResult result = decodePng(bytes, maxSide);
    if (!result.ok()) result.error = path + ": " + result.error;
    return result;
}

}  // namespace cz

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

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The signature, then the IHDR chunk: length, "IHDR", width, height.
std::string checkHeader(std::span<const std::uint8_t> bytes, int maxSide) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return "not a PNG picture";
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return "malformed PNG: no IHDR header";
    std::uint32_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
    if (w == 0 || h == 0) return "malformed PNG: empty picture";
    if (w > std::uint32_t(maxSide) || h > std::uint32_t(maxSide))
        return "PNG of " + std::to_string(w) + " x " + std::to_string(h) + " is over the limit of " +
               std::to_string(maxSide) + " x " + std::to_string(maxSide);
    return {};
}

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// cairo decodes opaque pictures as RGB24 (and may pick other formats); the
// bitmap wants ARGB32, so anything else is converted by painting it.
cairo_surface_t* asArgb32(cairo_surface_t* decoded) {
    if (cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_ARGB32) return decoded;
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(decoded),
                                                       cairo_image_surface_get_height(decoded));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    cairo_surface_flush(argb);
    return argb;
}
}  // namespace

PngResult writePng(const BitmapData& bitmap, const std::string& path) {
    if (bitmap.width() == 0 || bitmap.height() == 0) return failure("cannot write an empty picture to " + path);
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.data()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width(),
                                                                   bitmap.height(), bitmap.width() * 4);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return failure("cannot write " + path + ": " + cairo_status_to_string(status));
    return {};
}

PngResult readPng(const std::string& path, int maxSide) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return failure("cannot open " + path);
    std::streamoff size = in.tellg();
    if (size < 0 || std::uintmax_t(size) > kMaxFileBytes) return failure(path + " is too large for a picture");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return failure("cannot read " + path);
    PngResult result = decodePng(bytes, maxSide);
    if (!result.ok()) result.error = path + ": " + result.error;
    return result;
}

PngResult decodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    if (std::string problem = checkHeader(bytes, maxSide); !problem.empty()) return failure(problem);
    Reader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readChunk, &reader);
    if (cairo_status_t status = cairo_surface_status(surface); status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return failure(std::string("malformed PNG: ") + cairo_status_to_string(status));
    }
    surface = asArgb32(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    if (!src) {
        cairo_surface_destroy(surface);
        return failure("out of memory decoding PNG");
    }
    BitmapData bitmap(w, h);
    std::uint32_t* dst = bitmap.mutableData();
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + std::size_t(y) * w, src + std::size_t(y) * stride, std::size_t(w) * 4);
    cairo_surface_destroy(surface);
    return {std::move(bitmap), {}};
}

}  // namespace cz

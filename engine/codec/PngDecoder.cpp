/*
 * Turns a PNG held in memory into a premultiplied bitmap in stages. The chunk loop checks CRCs and
 * gathers the header, palette, transparency and compressed data. The data is then unpacked into
 * one buffer whose exact size follows from the header. Last, each pass has its row filters undone
 * in place and its rows spread over a Picture, which converts samples to pixels. The order
 * matters: sizes are computed only from a header that valid() accepted, and rows make sense only
 * once unfiltered.
 */
#include "PngDecoder.h"

#include <cstring>
#include <vector>

#include "Inflate.h"

namespace cz {

namespace {

PngResult failure(std::string message) { return {std::nullopt, std::move(message)}; }

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

enum ColorType : int { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct Header {
    std::uint32_t width = 0, height = 0;
    int depth = 0, color = 0;
    bool interlaced = false;

    int channels() const {
        return color == Grey || color == Palette ? 1 : color == GreyAlpha ? 2 : color == Rgb ? 3 : 4;
    }
    int bitsPerPixel() const { return channels() * depth; }
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    std::size_t rowBytes(std::uint32_t w) const { return (std::size_t(w) * bitsPerPixel() + 7) / 8; }
    bool valid() const {
        switch (color) {
            case Grey:
                return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
            case Palette:
                return depth == 1 || depth == 2 || depth == 4 || depth == 8;
            case Rgb:
            case GreyAlpha:
            case Rgba:
                return depth == 8 || depth == 16;
            default:
                return false;
        }
    }
};

// One Adam7 pass (or the whole picture when not interlaced): which pixels of the
// picture its rows and columns are.
struct Pass {
    std::uint32_t x0, y0, dx, dy;
    // Counts the columns x0, x0 + dx and so on, rounding up. For pass {4, 0, 8, 8} a width of 13
    // gives (13 - 4 + 7) / 8 = 2, columns 4 and 12. A width of 4 or less gives 0, and the test
    // keeps the subtraction from wrapping.
    std::uint32_t width(const Header& h) const { return h.width > x0 ? (h.width - x0 + dx - 1) / dx : 0; }
    std::uint32_t height(const Header& h) const { return h.height > y0 ? (h.height - y0 + dy - 1) / dy : 0; }
};

constexpr Pass kWhole[] = {{0, 0, 1, 1}};
// Kept in stream order, because decodePng walks the unpacked data along with this list. Together
// the passes cover each pixel once.
constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

std::span<const Pass> passesOf(const Header& h) {
    if (h.interlaced) return kAdam7;
    return kWhole;
}

std::uint8_t paeth(int a, int b, int c) {
    // Picks the neighbour (left, above, above left) nearest to a + b - c. For 50, 60 and 40 the
    // estimate is 70, the distances are 20, 10 and 30, and 60 wins. Ties must go to a, then b, or
    // the bytes differ from what the encoder predicted.
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the row filters of one pass in place; false on an unknown filter type.
bool unfilter(std::uint8_t* data, std::size_t rows, std::size_t rowBytes, int bpp) {
    // The first row of a pass has nothing above it and is filtered against zeros.
    std::vector<std::uint8_t> zero(rowBytes, 0);
    const std::uint8_t* prior = zero.data();
    for (std::size_t y = 0; y < rows; ++y) {
        std::uint8_t type = data[0];
        std::uint8_t* row = data + 1;
        switch (type) {
            case 0:
                break;
            case 1:
                // The first pixel has no left neighbour and is stored as it is, hence the start at
                // bpp. The sums wrap at 256, as the filters require.
                for (std::size_t i = bpp; i < rowBytes; ++i) row[i] += row[i - bpp];
                break;
            case 2:
                for (std::size_t i = 0; i < rowBytes; ++i) row[i] += prior[i];
                break;
            case 3:
                // The two neighbours are added as int, so the carry survives the halving: 200 and
                // 100 average to 150.
                for (std::size_t i = 0; i < rowBytes; ++i)
                    row[i] += std::uint8_t(((i >= std::size_t(bpp) ? row[i - bpp] : 0) + prior[i]) / 2);
                break;
            case 4:
                // With no left neighbour the predictor works on 0, prior[i] and 0, which comes out
                // as prior[i].
                for (std::size_t i = 0; i < rowBytes; ++i)
                    row[i] += i >= std::size_t(bpp) ? paeth(row[i - bpp], prior[i], prior[i - bpp]) : prior[i];
                break;
            default:
                return false;
        }
        // The next row needs the restored bytes of this one, so rows must be handled from top to
        // bottom.
        prior = row;
        data += rowBytes + 1;
    }
    return true;
}

// cairo's premultiplication, so that both readers give the same pixels.
std::uint32_t premultiplied(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // Divides by 255 with rounding and no division: alpha 128 and channel 200 give t = 25728, then
    // (100 + 25728) >> 8 = 100. Alpha 255 leaves a channel unchanged.
    auto mul = [a](std::uint32_t c) {
        std::uint32_t t = a * c + 0x80;
        return ((t >> 8) + t) >> 8;
    };
    return a << 24 | mul(r) << 16 | mul(g) << 8 | mul(b);
}

// Keeps a reference to the header, which must outlive it. The pixels start transparent, row()
// fills them in, and after take() the object is spent.
class Picture {
public:
    Picture(const Header& h, std::vector<std::uint32_t> palette, std::optional<std::uint64_t> key)
        : h_(h), palette_(std::move(palette)), key_(key), bitmap_(int(h.width), int(h.height)) {}

    // Puts one unfiltered row of a pass into the picture.
    void row(const std::uint8_t* row, const Pass& pass, std::uint32_t passY, std::uint32_t passWidth) {
        // Maps pass coordinates to the picture: in pass {4, 0, 8, 8}, row 1 and column 1 land on
        // row 8 and column 12.
        std::uint32_t* out = bitmap_.mutableData() + std::size_t(pass.y0 + passY * pass.dy) * h_.width;
        for (std::uint32_t i = 0; i < passWidth; ++i) out[pass.x0 + i * pass.dx] = pixel(row, i);
    }

    BitmapData take() { return std::move(bitmap_); }

private:
    // A sample of `depth` bits at index i (16-bit samples: the high byte and the whole value).
    std::uint32_t sample(const std::uint8_t* row, std::size_t i) const {
        switch (h_.depth) {
            case 16:
                return std::uint32_t(row[2 * i]) << 8 | row[2 * i + 1];
            case 8:
                return row[i];
            default: {
                // Small samples are packed from the high bits down. At depth 2, index 1 starts at
                // bit 2, so the byte is shifted right by 8 - 2 - 2 = 4: 0xB4 gives 3.
                std::size_t bit = i * h_.depth;
                return (row[bit / 8] >> (8 - h_.depth - bit % 8)) & ((1u << h_.depth) - 1);
            }
        }
    }
    std::uint32_t eight(std::uint32_t s) const {
        if (h_.depth == 16) return s >> 8;
        if (h_.depth == 8) return s;
        // Stretches the range so that the largest sample becomes 255: at depth 4, 7 becomes 7 *
        // 255 / 15 = 119.
        return s * 255 / ((1u << h_.depth) - 1);
    }

    std::uint32_t pixel(const std::uint8_t* row, std::uint32_t x) const {
        const int n = h_.channels();
        std::uint32_t s0 = sample(row, std::size_t(x) * n);
        switch (h_.color) {
            case Palette:
                // An index past the end of the palette gives a transparent pixel.
                return s0 < palette_.size() ? palette_[s0] : 0;
            case Grey: {
                std::uint32_t v = eight(s0);
                // The key is compared with the raw sample, not the scaled one; otherwise 16-bit
                // greys that differ only in the low byte would all turn transparent.
                return premultiplied(v, v, v, key_ && *key_ == s0 ? 0 : 255);
            }
            case GreyAlpha: {
                std::uint32_t v = eight(s0);
                return premultiplied(v, v, v, eight(sample(row, std::size_t(x) * n + 1)));
            }
            case Rgb: {
                std::uint32_t s1 = sample(row, std::size_t(x) * n + 1), s2 = sample(row, std::size_t(x) * n + 2);
                bool clear = key_ && *key_ == (std::uint64_t(s0) << 32 | std::uint64_t(s1) << 16 | s2);
                return premultiplied(eight(s0), eight(s1), eight(s2), clear ? 0 : 255);
            }
            default:
                return premultiplied(eight(s0), eight(sample(row, std::size_t(x) * n + 1)),
                                     eight(sample(row, std::size_t(x) * n + 2)),
                                     eight(sample(row, std::size_t(x) * n + 3)));
        }
    }

    const Header& h_;
    std::vector<std::uint32_t> palette_;  // premultiplied, transparency applied
    std::optional<std::uint64_t> key_;    // the transparent colour of grey and RGB pictures
    BitmapData bitmap_;
};

}  // namespace

PngResult decodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return failure("not a PNG picture");

    Header h;
    bool seenHeader = false, seenEnd = false;
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint8_t> plte, trns;
    for (std::size_t at = 8; !seenEnd;) {
        // A chunk has 12 bytes around its data: length, type and CRC. `at` never passes the end,
        // so the subtractions here and below cannot wrap.
        if (bytes.size() - at < 12) return failure("malformed PNG: the data ends early");
        const std::uint32_t length = bigEndian32(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        if (length > bytes.size() - at - 12) return failure("malformed PNG: the data ends early");
        const std::uint8_t* data = type + 4;
        // The CRC covers the type and the data but not the length field.
        if (crc32({type, length + 4}) != bigEndian32(data + length))
            return failure("malformed PNG: a damaged chunk (CRC mismatch)");
        at += 12 + std::size_t(length);
        auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        if (!seenHeader) {
            if (!is("IHDR") || length != 13) return failure("malformed PNG: no IHDR header");
            seenHeader = true;
            h.width = bigEndian32(data);
            h.height = bigEndian32(data + 4);
            h.depth = data[8];
            h.color = data[9];
            h.interlaced = data[12] == 1;
            if (h.width == 0 || h.height == 0) return failure("malformed PNG: empty picture");
            // Compared while still unsigned, before Picture casts the sides to int.
            if (h.width > std::uint32_t(maxSide) || h.height > std::uint32_t(maxSide))
                return failure("PNG of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                               " is over the limit of " + std::to_string(maxSide) + " x " + std::to_string(maxSide));
            if (!h.valid() || data[10] != 0 || data[11] != 0 || data[12] > 1)
                return failure("malformed PNG: unsupported header values");
        } else if (is("IDAT")) {
            // The chunks carry one zlib stream cut at arbitrary points, so they must be joined
            // before unpacking.
            compressed.insert(compressed.end(), data, data + length);
        } else if (is("PLTE")) {
            plte.assign(data, data + length);
        } else if (is("tRNS")) {
            trns.assign(data, data + length);
        } else if (is("IEND")) {
            seenEnd = true;
        } else if (!(type[0] & 0x20)) {
            // A capital first letter (bit 0x20 clear) marks a chunk that a reader must understand;
            // others are skipped. A second IHDR is refused here too.
            return failure("malformed PNG: unknown critical chunk");
        }
    }
    if (compressed.empty()) return failure("malformed PNG: no picture data");

    std::vector<std::uint32_t> palette;
    std::optional<std::uint64_t> key;
    if (h.color == Palette) {
        // No more colours than the depth can index: depth 2 allows 4.
        if (plte.empty() || plte.size() % 3 || plte.size() / 3 > (1u << h.depth))
            return failure("malformed PNG: bad palette");
        // The alpha list may be shorter than the palette; colours beyond it are opaque.
        for (std::size_t i = 0; i < plte.size() / 3; ++i)
            palette.push_back(
                premultiplied(plte[3 * i], plte[3 * i + 1], plte[3 * i + 2], i < trns.size() ? trns[i] : 255));
    } else if (h.color == Grey && trns.size() == 2) {
        key = std::uint64_t(trns[0]) << 8 | trns[1];
    } else if (h.color == Rgb && trns.size() == 6) {
        // Three 16-bit fields, laid out as pixel() packs its raw samples for the comparison.
        key = std::uint64_t(trns[0] << 8 | trns[1]) << 32 | std::uint64_t(trns[2] << 8 | trns[3]) << 16 |
              std::uint64_t(trns[4] << 8 | trns[5]);
    }

    // The exact unpacked size is known from the header: anything more is a fault.
    std::size_t expected = 0;
    // Each row has one filter byte before its pixels. An empty pass takes no bytes at all, so it
    // must be left out here and in the loop below alike.
    for (const Pass& p : passesOf(h))
        if (p.width(h) && p.height(h)) expected += p.height(h) * (1 + h.rowBytes(p.width(h)));
    std::vector<std::uint8_t> raw;
    raw.reserve(expected);
    std::string error;
    if (!inflateZlib(compressed, raw, expected, error)) return failure("malformed PNG: " + error);
    if (raw.size() != expected) return failure("malformed PNG: the picture data ends early");

    // Filters work on whole bytes, so pixels smaller than a byte use a distance of 1, while 16-bit
    // RGBA uses 8.
    const int bpp = std::max(1, h.bitsPerPixel() / 8);
    Picture picture(h, std::move(palette), key);
    std::uint8_t* at = raw.data();
    for (const Pass& p : passesOf(h)) {
        const std::uint32_t w = p.width(h), rows = p.height(h);
        if (!w || !rows) continue;
        const std::size_t rowBytes = h.rowBytes(w);
        if (!unfilter(at, rows, rowBytes, bpp)) return failure("malformed PNG: unknown row filter");
        // The extra 1 steps over the row's filter byte.
        for (std::uint32_t y = 0; y < rows; ++y) picture.row(at + y * (rowBytes + 1) + 1, p, y, w);
        at += rows * (rowBytes + 1);
    }
    return {picture.take(), {}};
}

}  // namespace cz

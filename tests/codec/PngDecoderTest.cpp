/*
 * Builds small PNGs in memory and checks decodePng on them. encode makes pixels from a formula,
 * filters and packs them, and wraps them in chunks; cairoPixels reads the same bytes with cairo,
 * and the two pictures must agree word for word. The second test cuts, patches or misdeclares such
 * files and expects a refusal with a matching message.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "engine/codec/PngDecoder.h"

namespace cz::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, as PNG stores its numbers: 13 becomes 0, 0, 0, 13.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// The length counts the data alone, while the CRC covers the four type letters and the data. That
// is why the two are joined in `body` first.
void chunk(Bytes& png, const char* type, const Bytes& data) {
    put32(png, std::uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, std::uint32_t(::crc32(0, body.data(), uInt(body.size()))));
}

// A PNG of any colour type and depth: rows of `samples(x, y, channel)`, each row
// given the filter (y % 5), Adam7 interlaced when asked.
struct Form {
    // The arguments are width, height, bits per sample and PNG colour type. The palette is a run
    // of RGB triples, and the transparency bytes go into tRNS unchanged.
    Form(int w, int h, int d, int c, bool i = false, Bytes p = {}, Bytes t = {})
        : width(w), height(h), depth(d), color(c), interlaced(i), palette(std::move(p)), transparency(std::move(t)) {}
    int width, height, depth, color;
    bool interlaced;
    Bytes palette, transparency;
};

// Grey (0) and palette (3) have one sample per pixel, grey with alpha (4) two, RGB (2) three, and
// anything else is taken as RGBA with four.
int channelsOf(int color) { return color == 0 || color == 3 ? 1 : color == 4 ? 2 : color == 2 ? 3 : 4; }

Bytes encode(const Form& s) {
    const int channels = channelsOf(s.color), maxSample = (1 << s.depth) - 1;
    // Samples are a fixed function of the position in the full picture, so each pass can ask for
    // its pixels in any order. A palette picture gets an index below its number of entries;
    // without a palette the index is 0, which avoids dividing by zero.
    auto sample = [&](int x, int y, int c) {
        int v = (x * 37 + y * 91 + c * 53 + x * y) % (maxSample + 1);
        return s.color == 3 ? (s.palette.empty() ? 0 : v % int(s.palette.size() / 3)) : v;
    };
    // A pass takes the pixels that start at (x0, y0) and lie dx and dy apart. The seven Adam7
    // passes together cover each pixel once; a plain picture is a single pass with steps of 1.
    struct Pass {
        int x0, y0, dx, dy;
    };
    const std::vector<Pass> passes = s.interlaced
                                         ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                         : std::vector<Pass>{{0, 0, 1, 1}};
    // The filters look back by one whole pixel, but at least one byte: RGBA 16 gives 8, while grey
    // 1 gives 1 / 8 = 0 and is raised to 1.
    const int bpp = std::max(1, channels * s.depth / 8);
    Bytes raw;
    for (const Pass& p : passes) {
        // Rounded up, so a partly filled step still counts: at width 5 the second pass (x0 = 4, dx
        // = 8) has (5 - 4 + 7) / 8 = 1 column.
        const int w = s.width > p.x0 ? (s.width - p.x0 + p.dx - 1) / p.dx : 0;
        const int h = s.height > p.y0 ? (s.height - p.y0 + p.dy - 1) / p.dy : 0;
        // An empty pass must not write even a filter byte. In the 5 by 3 picture this drops the
        // third pass, which starts at row 4.
        if (!w || !h) continue;
        // Rows end on a whole byte: 19 pixels of 1 bit take (19 + 7) / 8 = 3 bytes.
        const std::size_t rowBytes = (std::size_t(w) * channels * s.depth + 7) / 8;
        // Each pass is filtered as a picture of its own, so its first row sees zeros above it.
        Bytes prior(rowBytes, 0);
        for (int py = 0; py < h; ++py) {
            Bytes row(rowBytes, 0);
            for (int px = 0; px < w; ++px)
                for (int c = 0; c < channels; ++c) {
                    int v = sample(p.x0 + px * p.dx, p.y0 + py * p.dy, c);
                    std::size_t bit = (std::size_t(px) * channels + c) * s.depth;
                    if (s.depth == 16) {
                        row[bit / 8] = std::uint8_t(v >> 8);
                        row[bit / 8 + 1] = std::uint8_t(v);
                    } else if (8 % s.depth == 0) {  // a depth PNG does not allow leaves its rows empty
                        // The leftmost pixel sits in the highest bits. At depth 4, pixel 0 is
                        // shifted by 4 and pixel 1 by 0, so both share a byte.
                        row[bit / 8] |= std::uint8_t(v << (8 - s.depth - bit % 8));
                    }
                }
            // Counted from the start of the pass, so a pass of five rows or more uses all five
            // filters.
            const int filter = py % 5;
            raw.push_back(std::uint8_t(filter));
            for (std::size_t i = 0; i < rowBytes; ++i) {
                // `a` is the byte one pixel to the left, `b` the one above and `c` the one above
                // left, with 0 outside the row. They come from the unfiltered rows, which is what
                // a decoder has rebuilt by then.
                int a = i >= std::size_t(bpp) ? row[i - bpp] : 0, b = prior[i],
                    c = i >= std::size_t(bpp) ? prior[i - bpp] : 0;
                // Distances of a + b - c from a, b and c for the Paeth filter. Ties go to a, then
                // b; another order would choose a different predictor than the decoder does.
                int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                int predictor = filter == 0   ? 0
                                : filter == 1 ? a
                                : filter == 2 ? b
                                : filter == 3 ? (a + b) / 2
                                              : (pa <= pb && pa <= pc ? a
                                                 : pb <= pc           ? b
                                                                      : c);
                // The difference wraps modulo 256, so 5 - 10 is stored as 251 and adding the
                // predictor back gives 5 again.
                raw.push_back(std::uint8_t(row[i] - predictor));
            }
            prior = row;
        }
    }
    uLongf size = compressBound(uLong(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9);
    packed.resize(size);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    put32(ihdr, std::uint32_t(s.width));
    put32(ihdr, std::uint32_t(s.height));
    ihdr.insert(ihdr.end(), {std::uint8_t(s.depth), std::uint8_t(s.color), 0, 0, std::uint8_t(s.interlaced)});
    chunk(png, "IHDR", ihdr);
    if (!s.palette.empty()) chunk(png, "PLTE", s.palette);
    if (!s.transparency.empty()) chunk(png, "tRNS", s.transparency);
    // Split in two IDAT chunks: the decoder must join them.
    chunk(png, "IDAT", Bytes(packed.begin(), packed.begin() + packed.size() / 2));
    chunk(png, "IDAT", Bytes(packed.begin() + packed.size() / 2, packed.end()));
    chunk(png, "IEND", {});
    return png;
}

// cairo's reading of the same bytes, as ARGB32 words.
std::vector<std::uint32_t> cairoPixels(const Bytes& png) {
    struct Reader {
        const Bytes& bytes;
        std::size_t at = 0;
    } reader{png};
    // cairo needs exactly `length` bytes per call, so a shorter remainder is reported as an error
    // and not handed over in part.
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(read, &reader);
    const int w = cairo_image_surface_get_width(decoded), h = cairo_image_surface_get_height(decoded);
    // cairo picks the decoded surface's format to suit the file. Painting it onto an ARGB32
    // surface gives one layout to compare, with opaque pictures getting full alpha.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, decoded, 0, 0);
    // SOURCE copies colour and alpha as they are instead of blending them with the target.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(argb);
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    // Rows are copied one at a time because the stride may be wider than the pixels.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + std::size_t(y) * w,
                    cairo_image_surface_get_data(argb) + y * cairo_image_surface_get_stride(argb), std::size_t(w) * 4);
    cairo_surface_destroy(argb);
    cairo_surface_destroy(decoded);
    return out;
}

TEST(PngDecoder, ReadsEveryStandardFormAsCairoDoes) {
    Bytes palette;
    for (int i = 0; i < 16; ++i)
        palette.insert(palette.end(), {std::uint8_t(i * 16), std::uint8_t(255 - i * 9), std::uint8_t(i * 5)});
    const struct {
        const char* name;
        Form form;
    } cases[] = {
        {"RGBA 8", Form(13, 7, 8, 6)},
        {"RGBA 16", Form(9, 5, 16, 6)},
        {"RGB 8", Form(11, 6, 8, 2)},
        {"RGB 8 with a transparent colour", Form(11, 6, 8, 2, false, {}, {0, 37, 0, 91, 0, 53})},
        {"grey 1", Form(19, 4, 1, 0)},
        {"grey 4", Form(9, 4, 4, 0)},
        {"grey 16", Form(6, 6, 16, 0)},
        {"grey with alpha 8", Form(7, 7, 8, 4)},
        {"palette 4 with alpha", Form(10, 9, 4, 3, false, palette, {0, 64, 128, 255, 10})},
        {"palette 8", Form(10, 9, 8, 3, false, palette)},
        {"RGBA 8 interlaced", Form(17, 13, 8, 6, true)},
        {"grey 2 interlaced", Form(5, 3, 2, 0, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes png = encode(c.form);
        PngResult ours = decodePng(png);
        ASSERT_TRUE(ours.ok()) << ours.error;
        ASSERT_EQ(ours.bitmap->width(), c.form.width);
        ASSERT_EQ(ours.bitmap->height(), c.form.height);
        std::vector<std::uint32_t> want = cairoPixels(png);
        // std::equal measures only `want`, so it relies on the size checks above to stay inside
        // our bitmap.
        EXPECT_TRUE(std::equal(want.begin(), want.end(), ours.bitmap->data()));
    }
}

TEST(PngDecoder, RefusesWhatIsNotAPictureOfItsHeader) {
    const Bytes good = encode(Form(8, 8, 8, 6));
    auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // The signature takes bytes 0 to 7 and the IHDR chunk 8 to 32, with the colour type at 25.
    // Byte 40 is the last type letter of the first IDAT, which its CRC covers; a cut at 45 leaves
    // four bytes of its data. The closing IEND chunk is 12 bytes long.
    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"a changed byte (CRC)", with(40, good[40] ^ 1), "CRC"},
        {"an unknown colour type", with(25, 5), "CRC"},  // the header's CRC no longer holds either
        {"no end", Bytes(good.begin(), good.end() - 12), "ends early"},
        {"cut in the data", Bytes(good.begin(), good.begin() + 45), "ends early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PngResult r = decodePng(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
    // Palette pictures need their palette; a header of a bad depth is refused before any data.
    EXPECT_NE(decodePng(encode(Form(4, 4, 8, 3))).error.find("palette"), std::string::npos);
    EXPECT_NE(decodePng(encode(Form(4, 4, 3, 0))).error.find("unsupported"), std::string::npos);
}

}  // namespace
}  // namespace cz::test

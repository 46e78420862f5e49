/*
 * Checks inflateZlib and crc32 against zlib itself. Data from a seeded generator is packed by zlib
 * and must come back unchanged, while damaged, shortened or too large streams must be refused with
 * a fitting message and without output beyond the bound. The seeds are fixed, so a failure
 * repeats.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "engine/codec/Inflate.h"

namespace cz::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// compressBound gives room for the worst case; compress2 then overwrites `size` with the real
// length, and the resize cuts the unused tail off.
Bytes zlibOf(const Bytes& data, int level) {
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), uLong(data.size()), level), Z_OK);
    out.resize(size);
    return out;
}

// Text-like bytes with long repeats and rare noise: every block kind and long distances.
Bytes sample(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(n);
    // The text has 12 characters, so the index never reaches its closing zero. One byte in about
    // 40 gets up to 119 added; the largest, 'z' (122), becomes 241 and still fits.
    for (auto& b : out) b = std::uint8_t("the cup zoo "[random() % 12] + (random() % 40 == 0 ? random() % 120 : 0));
    return out;
}

TEST(Inflate, UnpacksWhatZlibPacksAtEveryLevel) {
    for (int level : {0, 1, 6, 9})
        for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(300), std::size_t(70000)}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(n) + " bytes");
            Bytes data = sample(n, unsigned(n + level)), out;
            std::string error;
            // The bound passed is exactly n: output that just fills it must be accepted.
            ASSERT_TRUE(inflateZlib(zlibOf(data, level), out, n, error)) << error;
            EXPECT_EQ(out, data);
        }
}

TEST(Inflate, RefusesDamagedShortAndOversizedStreams) {
    const Bytes data = sample(5000, 7), good = zlibOf(data, 9);
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t maxOut;
        const char* message;
    };
    Bytes flipped = good;
    // The damage starts behind the two-byte zlib header and stops short of the four-byte checksum
    // at the end, so only packed data changes. Where decoding notices it is open, hence the empty
    // message in the case, which find() matches anywhere.
    for (std::size_t i = 10; i < flipped.size() - 8; i += 7) flipped[i] ^= 0x5A;
    Bytes header = good;
    // The low four bits name the compression method; 9 in place of 8 is not deflate, and the
    // header's own check no longer holds.
    header[0] = 0x79;
    const Case cases[] = {
        {"cut short", Bytes(good.begin(), good.begin() + good.size() / 2), data.size(), "ends early"},
        {"no trailer", Bytes(good.begin(), good.end() - 3), data.size(), "ends early"},
        {"over the bound", good, data.size() - 1, "more than the allowed size"},
        {"bad header", header, data.size(), "header"},
        {"damaged", flipped, data.size(), ""},
        {"empty", {}, 10, "ends early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out;
        std::string error;
        EXPECT_FALSE(inflateZlib(c.bytes, out, c.maxOut, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_LE(out.size(), c.maxOut);
    }
}

TEST(Inflate, Crc32MatchesZlib) {
    Bytes data = sample(10000, 3);
    EXPECT_EQ(crc32(data), ::crc32(0, data.data(), uInt(data.size())));
    // The checksum of the first 100 bytes seeds that of the rest, and the result must equal one
    // pass over the whole.
    EXPECT_EQ(crc32(std::span(data).subspan(100), crc32(std::span(data).first(100))),
              ::crc32(0, data.data(), uInt(data.size())));
}

}  // namespace
}  // namespace cz::test

/*
 * Writes bitmaps as PNG files, reads them back, and checks that damaged or impossible input gives
 * an error result instead of a bitmap. The fixture gives each test a scratch directory, and
 * encoded() turns a bitmap into file bytes that a test can decode from memory or corrupt first.
 * Results are examined through ok(), error and the optional bitmap.
 */
#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/render/cairo/CairoCanvas.h"

namespace cz {
namespace {

class Png : public testing::Test {
protected:
    // Also fine when no test file was made, since remove_all on a path that doesn't exist does
    // nothing.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Creates the directory on first use but not the file, so the name can also stand for a file
    // that isn't there.
    std::string path(const std::string& name) {
        std::filesystem::create_directories(dir_);
        return (dir_ / name).string();
    }

    // Goes through a real file and reads it back in binary mode. A failed write is recorded, but
    // the test goes on, because the fatal ASSERT macros can't be used in a function that returns a
    // value.
    std::vector<std::uint8_t> encoded(const BitmapData& bitmap) {
        std::string file = path("encoded.png");
        EXPECT_TRUE(writePng(bitmap, file).ok());
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    // The process id and the test name keep tests that run in parallel from deleting each other's
    // files.
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("cupzoo-png-" + std::to_string(::getpid()) + "-" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(Png, RoundTripKeepsThePixels) {
    BitmapData picture(7, 5);
    picture.fillRect({0, 0, 3, 5}, 0xFFFF8A3D);
    picture.setPixel32(4, 1, 0xFF3DB2FF);
    picture.setPixel32(5, 2, 0x80FFFFFF);  // half transparent
    std::string file = path("round.png");
    ASSERT_TRUE(writePng(picture, file).ok());

    PngResult read = readPng(file);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.bitmap->width(), 7);
    ASSERT_EQ(read.bitmap->height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            Argb want = picture.getPixel32(x, y), got = read.bitmap->getPixel32(x, y);
            // Compares channel by channel and allows 1 for rounding, which matters for the
            // half-transparent pixel. The opaque orange and the untouched corner are then required
            // to match exactly.
            for (int shift : {0, 8, 16, 24})
                EXPECT_NEAR(int(got >> shift & 255), int(want >> shift & 255), 1) << x << "," << y;
        }
    EXPECT_EQ(read.bitmap->getPixel32(1, 1), 0xFFFF8A3Du);
    EXPECT_EQ(read.bitmap->getPixel32(6, 4), 0u);
}

TEST_F(Png, CanvasPixelsDecodeFromMemoryAsDrawn) {
    CairoCanvas canvas(16, 8);
    canvas.clear(Color::fromRgb(0x5BD16B));
    BitmapData drawn = canvas.snapshot();
    std::vector<std::uint8_t> bytes = encoded(drawn);
    PngResult decoded = decodePng(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_TRUE(std::equal(drawn.data(), drawn.data() + 16 * 8, decoded.bitmap->data()));
}

TEST_F(Png, BadDataIsAnErrorNotACrash) {
    std::vector<std::uint8_t> good = encoded(BitmapData(20, 10, true, 0xFFFFD23F));
    // Each case changes its own copy, so good stays intact for the others and for the final check.
    auto with = [&](std::function<void(std::vector<std::uint8_t>&)> change) {
        std::vector<std::uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    // Writes a big-endian 32-bit value, as PNG stores them: 5000 becomes 00 00 13 88. Offset 16 is
    // the image width, after the 8-byte signature and the header chunk's 4-byte length and 4-byte
    // type.
    auto setSide = [](std::vector<std::uint8_t>& b, int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (24 - 8 * i));
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a PNG", {'h', 'e', 'l', 'l', 'o'}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"truncated", {good.begin(), good.begin() + good.size() / 2}},
        {"damaged data", with([](auto& b) {
             // Starts past the signature and the header chunk, which end at byte 33, and stops
             // before the 12-byte end chunk, so the file still opens like a PNG and fails further
             // in.
             for (std::size_t i = 40; i < b.size() - 16; ++i) b[i] ^= 0x5A;
         })},
        {"over the bound", with([&](auto& b) { setSide(b, 16, 5000); })},
        {"zero width", with([&](auto& b) { setSide(b, 16, 0); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngResult result = decodePng(c.bytes);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.bitmap.has_value());
    }
    // Shows that the failures above came from the changes and not from the source bytes.
    EXPECT_TRUE(decodePng(good).ok());
}

TEST_F(Png, BoundIsChecked) {
    std::vector<std::uint8_t> bytes = encoded(BitmapData(20, 10));
    // The limit is inclusive: a picture 20 wide passes at 20 and fails at 19.
    EXPECT_TRUE(decodePng(bytes, 20).ok());
    PngResult tooWide = decodePng(bytes, 19);
    EXPECT_NE(tooWide.error.find("limit"), std::string::npos) << tooWide.error;
}

TEST_F(Png, FileProblemsAreErrors) {
    // path() has made the directory, so the file itself is the only thing absent.
    EXPECT_FALSE(readPng(path("absent.png")).ok());
    EXPECT_FALSE(writePng(BitmapData(4, 4), "/nonexistent-dir/x.png").ok());
    // The target is writable here, so the refusal comes from the bitmap having no pixels.
    EXPECT_FALSE(writePng(BitmapData(0, 0), path("empty.png")).ok());
}

}  // namespace
}  // namespace cz

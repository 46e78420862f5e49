// The preview tool end to end: the fixture symbol with every feature, as the
// PNG an artist would look at (a margin of 20 around the symbol's bounds).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/PngWriter.h"

namespace cz {
namespace {

TEST(PreviewTool, RendersTheFeatureSymbolToAPngWithTheRightPixels) {
    auto out = std::filesystem::temp_directory_path() / "cupzoo_preview_features.png";
    std::string cmd =
        std::string(CUPZOO_PREVIEW) + " render_features --library tests/fixtures/library -o " + out.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto png = readPng(out.string());
    ASSERT_TRUE(png.ok()) << png.error;
    const BitmapData& b = *png.bitmap;
    EXPECT_EQ(b.width(), 640);
    EXPECT_EQ(b.height(), 440);
    auto rgb = [&](int x, int y) { return b.getPixel32(x + 20, y + 20) & 0xffffff; };
    EXPECT_EQ(rgb(400, 140), 0xffffffu);                  // the masked white square, inside the mask
    EXPECT_EQ(rgb(50, 50) & 0x00ff00, 0x00ff00u);         // the green layer around the erased hole
    EXPECT_GT(int(rgb(120, 120) >> 16), 150);             // through the hole: the red end of the gradient
    EXPECT_EQ(b.getPixel32(5, 5) & 0xffffff, 0xffffffu);  // the margin
    std::filesystem::remove(out);
}

TEST(PreviewTool, AnUnknownSymbolIsAUsageError) {
    std::string cmd =
        std::string(CUPZOO_PREVIEW) + " no_such_symbol --library tests/fixtures/library -o /dev/null 2>/dev/null";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace cz

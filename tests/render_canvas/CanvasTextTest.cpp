// Text through the cairo canvas, and the font table that finds its files.
#include <filesystem>

#include "CanvasTestKit.h"
#include "engine/render/Fonts.h"
#include "engine/render/cairo/CairoCanvas.h"

namespace cz {
namespace {
using namespace test;

// Checks text by its ink and its measured size instead of by exact glyph pixels, then checks the
// font table itself. The tests use the font files installed on the machine, looked up through this
// one shared table, so they fail where those fonts are absent. Text tests take a style from
// style(), draw or measure with it on a small canvas, and read the result through inkOf or as a
// Point.
const Fonts kFonts = Fonts::debian();

// With no argument the Chinese font is the fallback; the default is looked up anew at each call.
// Passing an empty string leaves the style without a fallback. The size is the 32 that textStyle
// uses by default, which the height check below relies on.
TextStyle style(std::string fallback = kFonts.file("cjk")) {
    TextStyle s = textStyle(kFonts.file("sans"), std::move(fallback));
    s.color = Color::fromRgb(0x4A3B2F);
    return s;
}

struct Ink {
    int count = 0;
    double meanX = 0;
    int maxX = -1;
};

// Scans a single snapshot and counts pixels by the same more-than-128 rule as inked, so soft glyph
// edges don't pull the mean.
Ink inkOf(const Canvas& canvas) {
    BitmapData pixels = canvas.snapshot();
    Ink ink;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixelAt(pixels, x, y).a > 128) {
                ++ink.count;
                ink.meanX += x;
                ink.maxX = std::max(ink.maxX, x);
            }
    // A blank canvas keeps a mean of 0 instead of dividing zero by zero.
    if (ink.count) ink.meanX /= ink.count;
    return ink;
}

TEST(CanvasText, LatinAndChineseBothLeaveInk) {
    for (const char* text : {"Cup Zoo", "动物园", "Zoo 动物园 7"}) {
        SCOPED_TRACE(text);
        CairoCanvas canvas(400, 60);
        canvas.drawText(text, style(), 400);
        EXPECT_GT(inkOf(canvas).count, 100);
    }
}

// The width of a run is the sum of its own font's advances, so a mixed string
// only measures right when every character came from the face that has it.
TEST(CanvasText, CharactersMissingFromTheFontComeFromTheFallback) {
    // The canvas is only used for measuring, so its size doesn't matter.
    CairoCanvas canvas(10, 10);
    // Makes the Chinese font the main one, with no fallback, to get the reference width that the
    // fallback has to match.
    TextStyle chinese = style("");
    chinese.fontFile = kFonts.file("cjk");
    const double latinWidth = canvas.measureText("Zoo ", style()).x;
    const double chineseWidth = canvas.measureText("动物园", chinese).x;

    EXPECT_DOUBLE_EQ(canvas.measureText("动物园", style()).x, chineseWidth);
    // The tolerance only absorbs floating-point error from adding the advances in a different
    // order.
    EXPECT_NEAR(canvas.measureText("Zoo 动物园", style()).x, latinWidth + chineseWidth, 1e-9);
    EXPECT_NE(canvas.measureText("动物园", style("")).x, chineseWidth);  // placeholder boxes instead
}

TEST(CanvasText, MeasureFollowsTheLaidOutText) {
    CairoCanvas canvas(10, 10);
    const Point a = canvas.measureText("a", style());
    EXPECT_GT(a.x, 0);
    EXPECT_GT(a.y, 32 * 0.9);
    EXPECT_LT(canvas.measureText("ab", style()).x, canvas.measureText("abc", style()).x);
    EXPECT_LT(canvas.measureText("动", style()).x, canvas.measureText("动物", style()).x);

    // The height adds up over the lines, while the width is that of the widest line, here the
    // second.
    const Point twoLines = canvas.measureText("a\nbbb", style());
    EXPECT_DOUBLE_EQ(twoLines.y, 2 * a.y);
    EXPECT_DOUBLE_EQ(twoLines.x, canvas.measureText("bbb", style()).x);
    EXPECT_EQ(canvas.measureText("", style()), (Point{0, 0}));

    canvas.transform(Matrix::scaling(3, 3));  // layout is in text units, whatever the scale
    EXPECT_EQ(canvas.measureText("a\nbbb", style()), twoLines);
}

TEST(CanvasText, AlignmentPlacesEachLineInTheBox) {
    struct Case {
        TextStyle::Align align;
        double meanX;
    } cases[] = {{TextStyle::Align::Left, 0}, {TextStyle::Align::Center, 150}, {TextStyle::Align::Right, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        TextStyle s = style();
        s.align = c.align;
        CairoCanvas canvas(300, 90);
        canvas.drawText("H\nH", s, 300);
        // The table's 0, 150 and 300 are anchors, not means. A line's centre can't come closer to
        // the box's edge than half its width, so clamping turns 0 into half and 300 into 300 -
        // half. An H is symmetric, so its ink averages out at that centre, give or take its side
        // bearings.
        const double half = canvas.measureText("H", s).x / 2;
        const Ink ink = inkOf(canvas);
        EXPECT_NEAR(ink.meanX, std::clamp(c.meanX, half, 300 - half), 3);
    }
}

TEST(CanvasText, UnloadableFontFileIsAnErrorThatLeavesTheCanvasUsable) {
    CairoCanvas canvas(20, 20);
    TextStyle broken = style();
    broken.fontFile = "/nonexistent/Missing.ttf";
    try {
        canvas.drawText("a", broken, 100);
        // Reached only if drawText didn't throw; without it a silent success would pass.
        FAIL() << "no FontError";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Missing.ttf"), std::string::npos) << e.what();
    }
    EXPECT_THROW(canvas.measureText("a", broken), FontError);
    // The same canvas again with a good font: the failed call must not have left it in a state
    // where text no longer draws.
    canvas.drawText("a", style(), 20);
    EXPECT_GT(inkOf(canvas).count, 0);
}

TEST(Fonts, DebianFamiliesResolveToInstalledFiles) {
    EXPECT_EQ(kFonts.missing(), "");
    for (const char* family : {"sans", "sans-bold", "cjk"}) {
        SCOPED_TRACE(family);
        EXPECT_TRUE(std::filesystem::is_regular_file(kFonts.file(family)));
    }
}

TEST(Fonts, MissingFileIsAnErrorNamingThePackage) {
    // Each entry holds a family, a file and the package that provides it. Building the table with
    // a bad path doesn't throw; the error comes when file() is asked for that family.
    Fonts fonts({{"sans", "/nonexistent/DejaVuSans.ttf", "fonts-dejavu-core"},
                 {"cjk", kFonts.file("cjk"), "fonts-wqy-microhei"}});
    try {
        fonts.file("sans");
        FAIL() << "no FontError";
    } catch (const FontError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
        EXPECT_NE(message.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << message;
    }
    EXPECT_NE(fonts.missing().find("fonts-dejavu-core"), std::string::npos);
    EXPECT_EQ(fonts.missing().find("fonts-wqy-microhei"), std::string::npos);  // that one is present
    // One absent font must not spoil the lookup of the others.
    EXPECT_EQ(fonts.file("cjk"), kFonts.file("cjk"));
}

TEST(Fonts, UnknownFamilyIsAnError) { EXPECT_THROW(kFonts.file("comic"), FontError); }

}  // namespace
}  // namespace cz

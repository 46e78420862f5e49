// Path data as vector editors write it, loaded through the library and drawn
// by our renderer and by librsvg at the same size: valid data must match the
// reference pixel for pixel within antialiasing, invalid data must be refused
// with the file, symbol, field and offset of the fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/PngWriter.h"
#include "engine/render/cairo/CairoCanvas.h"
#include "engine/timeline/SymbolLibrary.h"

namespace cz {
namespace {

// Width and height of both pictures. Neither side scales the path, so one path unit is one pixel.
constexpr int kSide = 120;
// Both renderers antialias, and may flatten curves and split arcs a little
// differently (librsvg 2.54 happens to match exactly): a channel may differ by
// up to kEdgeTolerance on a few edge pixels, by kTolerance anywhere else. An arc
// split into half turns instead of quarter turns already fails by far.
constexpr int kTolerance = 2, kEdgeTolerance = 48;
// Of the 120 x 120 = 14400 pixels, 72 may be off by more than kTolerance.
constexpr double kEdgeShare = 0.005;  // of all pixels

// `what` names both the test and its temporary files, so it must be unique and hold only letters,
// digits and underscores. `error` is the message without the file, symbol and field in front,
// which the test adds.
struct PathCase {
    const char* what;
    const char* d;
    const char* error;  // nullptr: valid data, drawn by both renderers
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of PathCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what << ": " << c.d; }

std::string libraryText(const std::string& d) {
    // dump() adds the quotes and escapes what JSON forbids in a string. The tabs and line ends of
    // one case and the byte 0x01 of another thus reach the path parser instead of failing as bad
    // JSON.
    return R"({ "symbols": { "a": { "shapes": [ { "path": )" + nlohmann::json(d).dump() +
           R"(, "fill": "#3a7bd5", "stroke": "#d94f30", "width": 4 } ] } } })";
}

// The same drawing as an SVG file: round caps and joins are the library's default.
std::string svgText(const std::string& d) {
    const std::string side = std::to_string(kSide);
    // The data goes in unescaped, which works because only valid path data gets here and that
    // holds no quote or angle bracket. The white rectangle matches the white that ours() clears
    // to; without it the background would stay transparent and its colour channels would differ.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + side + "' height='" + side + "'><rect width='" + side +
           "' height='" + side + "' fill='#fff'/><path d='" + d +
           "' fill='#3a7bd5' stroke='#d94f30' stroke-width='4' stroke-linecap='round' stroke-linejoin='round'/></svg>";
}

BitmapData reference(const PathCase& c) {
    // The process id keeps test processes running side by side out of each other's directory,
    // which is removed whole at the end.
    const auto dir = std::filesystem::temp_directory_path() / ("cupzoo_svg_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto svg = dir / (std::string(c.what) + ".svg"), png = dir / (std::string(c.what) + ".png");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the converter reads it.
    std::ofstream(svg) << svgText(c.d);
    const std::string cmd = std::string(RSVG_CONVERT) + " -o '" + png.string() + "' '" + svg.string() + "'";
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Read into memory before the directory goes, and the directory goes before the result is
    // judged, so a failed conversion leaves no files behind.
    PngResult r = readPng(png.string());
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(r.ok()) << r.error;
    // After a failed read the test has already failed; an empty bitmap of the right size lets the
    // caller carry on to its comparison.
    return r.ok() ? *r.bitmap : BitmapData(kSide, kSide);
}

// Fill, stroke and width come with the path from the library, so they must agree with the
// attributes written in svgText().
BitmapData ours(const VectorPath& path) {
    CairoCanvas canvas(kSide, kSide);
    canvas.clear(Color{1, 1, 1, 1});
    canvas.drawPath(path);
    return canvas.snapshot();
}

class SvgPathData : public ::testing::TestWithParam<PathCase> {};

// A case with an error must load nothing and report exactly one message; any other must load and
// is then drawn twice and compared.
TEST_P(SvgPathData, DrawsAsTheReferenceOrIsRefusedAtTheFault) {
    const PathCase& c = GetParam();
    SymbolLibrary library;
    const bool loaded = library.loadText(libraryText(c.d), "art.json");
    if (c.error) {
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(library.has("a"));
        // For the data "M0 0 B5 5" this gives "art.json: symbol 'a': shapes[0].path: unsupported
        // command 'B' at character 5".
        const std::string want = std::string("art.json: symbol 'a': shapes[0].path: ") + c.error;
        // Fatal, because the next line indexes the list.
        ASSERT_EQ(library.errors().size(), 1u) << library.errorText();
        EXPECT_EQ(library.errors()[0], want);
        return;
    }
    ASSERT_TRUE(loaded) << library.errorText();
    // The single shape of libraryText() is the first path of the first item in the first key and
    // layer. at() throws if that layout changes, which fails the test.
    const VectorPath& path = library.find("a")->layers.at(0).keys.at(0).items.at(0).paths.at(0);
    const BitmapData want = reference(c), got = ours(path);
    // Fatal, because the loop below reads the reference up to kSide both ways.
    ASSERT_EQ(want.width(), kSide);
    ASSERT_EQ(want.height(), kSide);
    int worst = 0, edges = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Argb a = got.getPixel32(x, y), b = want.getPixel32(x, y);
            int off = 0;
            // The shifts pick the three colour bytes and leave out alpha; the casts to int keep
            // the difference signed. Green 0x7B against 0x7D gives 2, still within kTolerance,
            // while 0x7E gives 3 and counts the pixel.
            for (int shift : {0, 8, 16}) off = std::max(off, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
            worst = std::max(worst, off);
            if (off > kTolerance) ++edges;
        }
    // Each limit catches what the other lets through: one pixel off by 49 fails here, and 73
    // pixels off by only 3 fail the count below.
    EXPECT_LE(worst, kEdgeTolerance);
    EXPECT_LE(edges, int(kEdgeShare * kSide * kSide)) << "pixels off by more than " << kTolerance;
}

// Offsets count from 0, and a missing number is reported at the length of the data: 9 for "M 0 0 L
// 5". Arc flags are one character each, so "0 1050 50" reads as rotation 0, flags 1 and 0, then
// the point 50 50. In "sum_out_of_range" each number fits a double, but 1e308 + 1e308 does not.
// The control character's string is split because "\x015" would be read as one escape. The lambda
// at the end turns `what` into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgPathData,
    ::testing::Values(
        // Lines, implicit repetition and the number forms.
        PathCase{"implicit_lines_after_move", "M10 10 100 10 100 100 10 100z", nullptr},
        PathCase{"relative_implicit_lines", "m10 10 90 0 0 90-90 0z", nullptr},
        PathCase{"relative_move_after_close", "M10 10h40v40h-40z m50 50h40v40h-40z", nullptr},
        PathCase{"line_after_close_starts_at_the_start", "M20 20L60 20 60 60z L100 100 20 100", nullptr},
        PathCase{"number_forms", "M-.5.5m10.5 9.5L+1E2 1e1 100.0 100. 010. 1e+2l+3-5E1-3-1E-2z", nullptr},
        PathCase{"whitespace_and_commas", "\t M 10,10\r\nL100 ,10 , 100, 100L 10\t100 Z ", nullptr},
        PathCase{"horizontal_and_vertical", "M10 10H100V40h-30v60H10z", nullptr},
        // Curves and their reflections.
        PathCase{"cubic_then_smooth", "M10 60C10 10 50 10 50 60S90 110 90 60", nullptr},
        PathCase{"smooth_cubic_alone", "M10 60S50 10 90 60", nullptr},
        PathCase{"relative_cubics_repeated", "m10 60c0-50 40-50 40 0 0 50 40 50 40 0s30-40 10-50", nullptr},
        PathCase{"quadratic_then_smooth", "M10 60Q30 10 50 60T90 60t20 0", nullptr},
        PathCase{"smooth_quadratic_after_a_line", "M10 60L30 60T60 20", nullptr},
        PathCase{"smooth_cubic_after_a_quadratic", "M10 60Q30 10 50 60S90 110 100 60", nullptr},
        // Arcs.
        PathCase{"circle_from_two_arcs", "M20 60A40 40 0 0 1 100 60A40 40 0 0 1 20 60z", nullptr},
        PathCase{"flags_without_separators", "M35 35a25 25 0 1050 50", nullptr},
        PathCase{"all_four_flag_pairs",
                 "M10 30a22 22 0 0 0 36 0M74 30a22 22 0 0 1 36 0M10 90a22 22 0 1 0 36 0M74 90a22 22 0 1 1 36 0",
                 nullptr},
        PathCase{"rotated_ellipse", "M20 80A45 20 30 1 0 100 50z", nullptr},
        PathCase{"rotation_past_a_turn_and_negative", "M20 30A40 15 390 0 1 100 30M20 90A40 15-330 0 1 100 90",
                 nullptr},
        PathCase{"negative_radii_taken_positive", "M20 60A-40-40 0 0 1 100 60z", nullptr},
        PathCase{"radii_too_small_scaled_up", "M20 30A5 5 0 0 0 100 90", nullptr},
        PathCase{"zero_radius_is_a_line", "M20 20A0 30 0 0 1 100 100", nullptr},
        PathCase{"equal_end_points_draw_nothing", "M20 20L60 20A30 30 0 1 1 60 20L60 100", nullptr},
        PathCase{"nearly_a_full_turn", "M60 15A45 45 0 1 1 59 15", nullptr},
        PathCase{"implicit_arcs_then_smooth", "M10 60a25 25 0 0 1 50 0 25 25 0 0 0 50 0S90 110 60 100", nullptr},
        // Faults, at the character that breaks the grammar.
        PathCase{"must_start_with_a_move", "  L10 10", "path data must start with M, found 'L10' at character 2"},
        PathCase{"unsupported_command", "M0 0 B5 5", "unsupported command 'B' at character 5"},
        PathCase{"hex_number", "M0 0 L0x1F 5", "expected a number, found '0x1F' at character 6"},
        PathCase{"infinity", "M0 0 L5 inf", "expected a number, found 'inf' at character 8"},
        PathCase{"negative_infinity", "M0 0 L-infinity 5", "expected a number, found '-infinity' at character 6"},
        PathCase{"not_a_number", "M0 0 LNaN 5", "expected a number, found 'NaN' at character 6"},
        PathCase{"exponent_without_digits", "M0 0 L5e 5", "expected a number, found '5e' at character 6"},
        PathCase{"exponent_out_of_range", "M0 0 L5 1e999", "number out of range at character 8"},
        PathCase{"sum_out_of_range", "M0 0 l1e308 0 1e308 0", "coordinate out of range at character 14"},
        PathCase{"missing_number", "M 0 0 L 5", "expected a number, found the end at character 9"},
        PathCase{"lone_dot", "M0 0 L. 5", "expected a number, found '.' at character 6"},
        PathCase{"doubled_comma", "M0 0 L5,,5", "unexpected ',' at character 8"},
        PathCase{"comma_after_a_letter", "M0 0 L,5 5", "unexpected ',' at character 6"},
        PathCase{"comma_between_commands", "M0 0 L5 5,L9 9", "unexpected ',' at character 9"},
        PathCase{"comma_after_close", "M0 0 L5 5z,M1 1", "unexpected ',' at character 10"},
        PathCase{"trailing_comma", "M0 0 L5 5,", "unexpected ',' at character 9"},
        PathCase{"numbers_after_close", "M0 0 L5 5z 1 1", "expected a command, found '1' at character 11"},
        PathCase{"arc_flag_not_a_flag", "M0 0 A5 5 0 2 0 9 9", "expected a flag (0 or 1), found '2' at character 12"},
        PathCase{"arc_missing_its_end", "M0 0 A5 5 0 1 0 9", "expected a number, found the end at character 17"},
        PathCase{"huge_arc_radius", "M0 0 A1e300 1e300 0 1 1 9 0", "coordinate out of range at character 6"},
        PathCase{"control_character",
                 "M0 0 L5\x01"
                 "5",
                 "expected a number, found byte 0x01 at character 7"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace cz

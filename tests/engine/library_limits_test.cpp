// Library data that would make the game build without end, overflow the stack
// or draw for seconds is refused when it loads, with a message naming where the
// fault starts; what the game's art does stays well inside the bounds.
#include <gtest/gtest.h>

#include "EngineTestKit.h"
#include "engine/timeline/LibraryLimits.h"
#include "tests/engine/HostileLibraries.h"

namespace cz::test {
namespace {

struct Hostile {
    const char* what;
    std::string text;
    std::string message;  // the first error line
};

void PrintTo(const Hostile& c, std::ostream* os) { *os << c.what; }

class HostileLibrary : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileLibrary, IsRefusedBeforeAnythingIsBuilt) {
    const Hostile& c = GetParam();
    Runtime rt;
    bool ok = true;
    EXPECT_NO_THROW(ok = rt.library().loadText(c.text, "test.json"));
    EXPECT_FALSE(ok);
    ASSERT_FALSE(rt.library().errors().empty());
    EXPECT_EQ(rt.library().errors()[0], c.message);
    EXPECT_TRUE(rt.library().symbols().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reproduced, HostileLibrary,
    ::testing::Values(
        Hostile{"six_levels_of_ten", hostile::expansion(6, 10),
                "test.json: symbol 'level4': holds 21111 objects at once; the limit is 20000"},
        Hostile{"a_chain_too_deep", hostile::chain(40),
                "test.json: symbol 'link7': nests symbols 33 deep; the limit is 32"},
        Hostile{"a_million_levels_in_props", hostile::deepProps(1000000), "test.json: nested deeper than 64 levels"},
        Hostile{"ten_thousand_levels_of_items", hostile::deepItems(10000), "test.json: nested deeper than 64 levels"},
        Hostile{"a_long_wide_path", hostile::longPath(40000, 500),
                "test.json: symbol 'a': shapes[0].width: expected a number from 0 to 100"},
        Hostile{"a_long_path", hostile::longPath(40000, 8),
                "test.json: symbol 'a': shapes: more than 2000 path segments and dashes in one drawing"},
        Hostile{"many_long_paths",
                hostile::symbols(hostile::manySymbol(60, "a") + ", " + hostile::longPathSymbol(1990, 8)),
                "test.json: symbol 'many': draws 119460 path segments at once; the limit is 100000"}),
    [](const auto& info) { return std::string(info.param.what); });

// What counts is what an instance holds at once: a long timeline of big
// keyframes is fine, the same keyframes side by side on two layers are not.
TEST(LibraryLimitsCount, WhatIsShownAtOnce) {
    auto strip = [](const std::string& layers) {
        return hostile::symbols(hostile::expansionSymbols(4, 9) + R"(, "strip": { "layers": [ )" + layers + " ] }");
    };
    const std::string big = R"({ "symbol": "level4" })";  // 13942 objects
    Runtime apart;
    EXPECT_TRUE(load(apart, strip(R"({ "keys": [ { "frame": 1, "items": [ )" + big + R"( ] }, { "frame": 2 } ] },
        { "keys": [ { "frame": 2, "items": [ )" +
                                  big + R"( ] } ] })")));
    EXPECT_EQ(apart.library().find("strip")->cost.objects, 13943);

    Runtime together;
    EXPECT_FALSE(load(together, strip(R"({ "keys": [ { "frame": 1, "items": [ )" + big + R"( ] } ] },
        { "keys": [ { "frame": 1, "items": [ )" +
                                      big + R"( ] } ] })")));
    EXPECT_EQ(together.library().errorText(),
              "test.json: symbol 'strip': holds 27885 objects at once; the limit is 20000\n");
}

// Symbols already in the library count with their costs: a file that builds on
// them can go over a bound that neither file reaches alone.
TEST(LibraryLimitsCount, SymbolsOfEarlierFiles) {
    Runtime rt;
    ASSERT_TRUE(load(rt, hostile::expansion(4, 9)));
    EXPECT_FALSE(rt.library().loadText(
        hostile::symbols(R"("pair": { "items": [ { "symbol": "level4" }, { "symbol": "level4" } ] },
                            "self": { "items": [ { "symbol": "self" } ] })"),
        "more.json"));
    EXPECT_EQ(rt.library().errorText(),
              "more.json: symbol 'pair': holds 27885 objects at once; the limit is 20000\n"
              "more.json: symbol 'self': contains itself: self -> self\n");
    EXPECT_TRUE(rt.library().has("level4"));
    EXPECT_FALSE(rt.library().has("pair"));
}

TEST(LibraryLimitsCount, TheGamesOwnArtStaysFarInside) {
    Runtime rt;
    ASSERT_TRUE(rt.library().loadDirectory("assets/library")) << rt.library().errorText();
    for (auto& [name, def] : rt.library().symbols()) {
        EXPECT_LE(def->cost.objects, limits::kMaxObjects / 4) << name;
        EXPECT_LE(def->cost.segments, limits::kMaxSegments / 4) << name;
        EXPECT_LE(def->cost.depth, limits::kMaxSymbolDepth / 2) << name;
    }
}

}  // namespace
}  // namespace cz::test

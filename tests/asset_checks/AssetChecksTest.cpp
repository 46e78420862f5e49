// The rules the game's code relies on, checked against a small library.
#include <gtest/gtest.h>

#include "tools/assets/AssetChecks.h"

namespace cz {
namespace {

const char* kLibrary = R"({ "symbols": {
  "screen": { "frames": 3, "labels": { "start": 1, "end": 3 },
    "layers": [ { "keys": [ { "frame": 1, "items": [ { "symbol": "part", "name": "btback" } ] },
                            { "frame": 2, "items": [ { "symbol": "part", "name": "btnext" } ] } ] } ] },
  "part": { "shapes": [ { "circle": [0, 0, 10], "fill": "#FFFFFF" } ] }
} })";

TEST(AssetChecks, EachBrokenRuleIsOneFindingNamingWhatIsMissing) {
    SymbolLibrary lib;
    ASSERT_TRUE(lib.loadText(kLibrary, "screens.json")) << lib.errorText();
    struct Case {
        const char* rules;
        std::vector<std::string> expect;  // substrings, one per finding
    } cases[] = {
        {R"({ "symbols": ["screen", "part"], "labels": { "screen": ["start", "end"] },
              "instances": { "screen": ["btback", "btnext"] } })",
         {}},
        {R"({ "symbols": ["Maker9"] })", {"no symbol 'Maker9'"}},
        {R"({ "labels": { "screen": ["start", "game1"] } })",
         {"screens.json: symbol 'screen': no frame label 'game1'"}},
        {R"({ "instances": { "screen": ["btback", "cutbox"] } })", {"symbol 'screen': no instance named 'cutbox'"}},
        {R"({ "instances": { "nothing": ["x"] } })", {"no symbol 'nothing'"}},
        {R"({ "labels": { "screen": "start" } })", {"expected a list of names"}},
        {R"({ "colours": [] })", {"colours: unknown rule"}},
        {R"(not json)", {"not a JSON object"}},
    };
    for (auto& c : cases) {
        auto found = checkRules(lib, c.rules, "rules.json", "/nonexistent");
        ASSERT_EQ(found.size(), c.expect.size()) << c.rules;
        for (size_t i = 0; i < found.size(); ++i) EXPECT_NE(found[i].find(c.expect[i]), std::string::npos) << found[i];
    }
}

TEST(AssetChecks, ASoundWithoutABuiltFileIsAFinding) {
    SymbolLibrary lib;
    auto found = checkRules(lib, R"({ "sounds": ["bgm1"] })", "rules.json", "/nonexistent");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("no built sound 'bgm1'"), std::string::npos);
}

}  // namespace
}  // namespace cz

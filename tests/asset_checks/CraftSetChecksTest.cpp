// The craft-set rules against a small sound craft set and a broken one.
#include <gtest/gtest.h>

#include "tools/assets/AssetChecks.h"

namespace cz {
namespace {

// One cut part with two lines freeing a left and a right ear, glued on the
// slots h1a and h1b of a cup whose body hst is painted too.
const char* kSound = R"({ "symbols": {
  "Maker1": { "items": [ { "symbol": "cut", "name": "cutbox" }, { "symbol": "mac", "name": "macbox" } ] },
  "cut": { "items": [ { "symbol": "ears", "name": "c1" } ] },
  "ears": { "items": [
    { "symbol": "dot", "name": "bg" }, { "symbol": "pieces", "name": "donebox" },
    { "symbol": "marks", "name": "posbox" }, { "symbol": "marks", "name": "donebox2" },
    { "symbol": "guide", "name": "x1", "x": -60 }, { "symbol": "guide", "name": "x2", "x": 60 },
    { "symbol": "dot", "name": "q1" }, { "symbol": "dot", "name": "q2" } ] },
  "pieces": { "items": [ { "symbol": "dot", "name": "d1", "props": { "index": 1 } },
                         { "symbol": "dot", "name": "d2", "props": { "index": 0 } } ] },
  "marks": { "items": [ { "symbol": "point", "name": "d1" }, { "symbol": "point", "name": "d2" } ] },
  "guide": { "shapes": [ { "circle": [0, 0, 40], "stroke": "#4A3B2F" } ],
             "items": [ { "symbol": "point", "y": -40 }, { "symbol": "point", "x": 40 }, { "symbol": "point", "y": 40 },
                        { "symbol": "point", "x": -40 }, { "symbol": "point", "y": -40 } ] },
  "mac": { "items": [ { "symbol": "cup", "name": "boxb" }, { "symbol": "box", "name": "boxa" } ] },
  "box": { "items": [ { "symbol": "dot", "name": "a1" }, { "symbol": "dot", "name": "b1" } ] },
  "cup": { "items": [ { "symbol": "slot", "name": "h1a" }, { "symbol": "slot", "name": "h1b" },
                      { "symbol": "body", "name": "hst" }, { "symbol": "dot", "name": "dd" } ] },
  "slot": { "frames": 2, "layers": [ { "keys": [
    { "frame": 1, "items": [ { "symbol": "dot", "alpha": 0.3 } ] },
    { "frame": 2, "items": [ { "symbol": "dot" }, { "symbol": "dot", "name": "maskMc", "visible": false } ] } ] } ] },
  "body": { "items": [ { "symbol": "dot" }, { "symbol": "dot", "name": "maskMc" }, { "symbol": "dot" } ] },
  "dot": { "shapes": [ { "circle": [0, 0, 10], "fill": "#FFF8EC" } ] },
  "point": {}
} })";

// Every rule broken once, in the order the checker walks the set.
const char* kBroken = R"({ "symbols": {
  "Maker2": { "items": [ { "symbol": "cut", "name": "cutbox" }, { "symbol": "mac", "name": "macbox" } ] },
  "cut": { "items": [ { "symbol": "sheet", "name": "c1" }, { "symbol": "sheet2", "name": "c3" } ] },
  "sheet": { "items": [
    { "symbol": "pieces", "name": "donebox" }, { "symbol": "marks", "name": "posbox" },
    { "symbol": "marks", "name": "donebox2" },
    { "symbol": "onePot", "name": "x1" }, { "symbol": "offCentre", "name": "x2" }, { "symbol": "dot", "name": "q1" } ] },
  "sheet2": { "items": [
    { "symbol": "dot", "name": "bg" }, { "symbol": "pieces2", "name": "donebox" },
    { "symbol": "marks", "name": "posbox" }, { "symbol": "marks", "name": "donebox2" },
    { "symbol": "samePlace", "name": "x1" }, { "symbol": "dot", "name": "q1" } ] },
  "pieces": { "items": [ { "symbol": "dot", "name": "d1", "props": { "index": 7 } }, { "symbol": "dot", "name": "d2" } ] },
  "pieces2": { "items": [ { "symbol": "dot", "name": "d1", "props": { "index": 0 } } ] },
  "marks": { "items": [ { "symbol": "point", "name": "d1" } ] },
  "onePot": { "shapes": [ { "circle": [0, 0, 40], "stroke": "#4A3B2F" } ], "items": [ { "symbol": "point", "y": -40 } ] },
  "offCentre": { "shapes": [ { "circle": [0, 0, 40], "stroke": "#4A3B2F" } ],
                 "items": [ { "symbol": "point", "x": -40, "y": -40 }, { "symbol": "point", "x": 40, "y": 40 } ] },
  "samePlace": { "shapes": [ { "circle": [0, 0, 40], "stroke": "#4A3B2F" } ],
                 "items": [ { "symbol": "point", "y": -40 }, { "symbol": "point", "y": -40 } ] },
  "mac": { "items": [ { "symbol": "cup", "name": "boxb" }, { "symbol": "box", "name": "boxa" } ] },
  "box": { "items": [ { "symbol": "dot", "name": "a1" }, { "symbol": "dot", "name": "ab2" } ] },
  "cup": { "items": [ { "symbol": "slot", "name": "h1x" }, { "symbol": "slot", "name": "h3" },
                      { "symbol": "painted", "name": "hst" }, { "shapes": [ { "circle": [0, 0, 5], "fill": "#FFF8EC" } ], "name": "h5" } ] },
  "slot": { "frames": 2, "layers": [ { "keys": [
    { "frame": 1, "items": [ { "symbol": "dot" } ] }, { "frame": 2, "items": [ { "symbol": "dot" } ] } ] } ] },
  "painted": { "items": [ { "symbol": "dot" }, { "symbol": "dot" } ] },
  "dot": { "shapes": [ { "circle": [0, 0, 10], "fill": "#FFF8EC" } ] },
  "point": {}
} })";

// Runs one rule text against one library and returns the findings in the checker's order. The
// library goes by craft.json and the rules by workshop.json, so a finding's text shows which of
// the two it blames.
std::vector<std::string> check(const char* library, const char* rules) {
    SymbolLibrary lib;
    // EXPECT is used because ASSERT needs a function returning void. A library that fails to load
    // still marks the test as failed, and the rules are then run all the same.
    EXPECT_TRUE(lib.loadText(library, "craft.json")) << lib.errorText();
    return checkRules(lib, "lib", rules, "workshop.json", "/nonexistent");
}

// The sound set holds shapes that come close to a fault. The pieces' indexes 1 and 0 run against
// their order but still name both children of boxa. Each guide ends where it began, so pots 1 and
// 5 share a place, which is allowed where pots 1 and 2 sharing one is not. The listed names are
// parts that must be found on the cup.
TEST(CraftSetChecks, ASoundCraftSetHasNoFindings) {
    auto found = check(kSound, R"({ "craftSets": { "Maker1": ["hst", "h1a", "h1b"] } })");
    // One failure for each finding prints its text, where comparing the count with zero would only
    // give a number.
    for (auto& f : found) ADD_FAILURE() << f;
}

TEST(CraftSetChecks, EachFaultOfABrokenCraftSetIsOneFindingWithItsPath) {
    // 'h2' is asked for but is not on the cup, and 'Maker9' is not in the library; its empty part
    // list does not spare it the check that the symbol exists.
    auto found = check(kBroken, R"({ "craftSets": { "Maker2": ["hst", "h2"], "Maker9": [] } })");
    std::vector<std::string> expect = {
        "craft.json: symbol 'Maker2': cutbox: no cut part 'c2' among its 2 children",
        "cutbox.c1: no child 'bg'",
        "cutbox.c1.x1: has 1 pots; a guide needs its line and at least 2 pots",
        "cutbox.c1.posbox: no marker 'd2'",
        "cutbox.c1: no cut band 'q2'",
        "cutbox.c1.x2: the guide's origin lies on the line through pots 1 and 2",
        "cutbox.c1.donebox2: needs one marker a piece: has 1 for 2 pieces",
        "cutbox.c1.donebox.d1: index 7 names no child of boxa (it has 2)",
        "cutbox.c1.donebox.d2: no whole-number 'index'",
        "cutbox.c3.x1: pots 1 and 2 are at one place",
        "macbox.boxa.ab2: needs a two-character name",
        "macbox.boxa.ab2: child 1 is released by no cut piece's index",
        "macbox.boxb.h1x: not a part key",
        "macbox.boxb.hst: part would be painted but has no 'maskMc'",
        "macbox.boxb.h5: is not a clip",
        "macbox: group '3': 1 slots but no piece",
        "macbox.boxb: no part 'h2'",
        "workshop.json: craftSets.Maker9: no symbol 'Maker9'",
    };
    // The loop below reads both lists by the same index, so a different length must stop the test
    // first.
    ASSERT_EQ(found.size(), expect.size());
    // Each expected text is a fragment looked for in the finding at the same place, so the order
    // is checked strictly while the wording around the fragment is free.
    for (size_t i = 0; i < expect.size(); ++i) EXPECT_NE(found[i].find(expect[i]), std::string::npos) << found[i];
}

}  // namespace
}  // namespace cz

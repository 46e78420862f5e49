// The format's means of stating a thing once: named paths, symbols like
// another with some items changed, keyframes like an earlier one or a still
// symbol; each resolves to what writing it out would give, and each misuse is
// a load error naming file, symbol and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/timeline/SymbolLibrary.h"

namespace cz {
namespace {

namespace fs = std::filesystem;

// Loads small texts into a bare SymbolLibrary, with no stage or playback, and inspects the
// definitions that come out after all references are expanded. The first tests compare expanded
// items with the values they should have inherited or changed; the later ones check that misuse is
// refused with the right message. This helper looks up an item by name in the first layer, taking
// the keyframe by its index and not its frame number. It throws when the layer, keyframe or item
// is missing, so a test fails there instead of reading some other item. The reference points into
// the definition, which must outlive it.
const ItemDef& itemNamed(const SymbolDef& def, const std::string& name, int key = 0) {
    for (auto& it : def.layers.at(0).keys.at(size_t(key)).items)
        if (it.name == name) return it;
    throw std::runtime_error("no item " + name);
}

TEST(LibraryExpansion, NamedPathsReachAcrossTheFilesOfAFolder) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("cupzoo-paths-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the folder is read.
    std::ofstream(dir / "a.json") << R"({ "paths": { "cup": "M 0 0 L 10 0 L 5 8 Z" }, "symbols": {
        "plain": { "shapes": [ { "path": "M 0 0 L 10 0 L 5 8 Z", "fill": "#FF0000" } ] } } })";
    // "@cup" is defined only in the other file, so it can resolve only if names are shared across
    // the folder.
    std::ofstream(dir / "b.json") << R"({ "symbols": {
        "named": { "shapes": [ { "path": "@cup", "fill": "#FF0000" } ] } } })";
    SymbolLibrary lib;
    ASSERT_TRUE(lib.loadDirectory(dir.string())) << lib.errorText();
    // The files can go before the comparison, because the definitions keep the parsed paths.
    fs::remove_all(dir);
    // A symbol with only shapes becomes one layer with one keyframe and one item, hence the zeros.
    // Equal paths mean the name gave the same result as the data written out.
    EXPECT_EQ(lib.find("named")->layers[0].keys[0].items[0].paths, lib.find("plain")->layers[0].keys[0].items[0].paths);
}

TEST(LibraryExpansion, ASymbolLikeAnotherChangesOnlyWhatItSets) {
    SymbolLibrary lib;
    // "card" and "card2" use pic1 and pic2, which come later in the text, so order within a text
    // does not matter. The set for "con" gives symbol and y; x 5 and scale 2 must come through
    // from the base.
    ASSERT_TRUE(lib.loadText(R"({ "symbols": {
      "card": { "frames": 2, "labels": { "end": 2 }, "layers": [ { "keys": [
          { "frame": 1, "items": [ { "symbol": "pic1", "name": "con", "x": 5, "scale": 2 }, { "symbol": "pic1", "name": "badge" } ] },
          { "frame": 2, "items": [ { "symbol": "pic1", "name": "con", "x": 9 } ] } ] } ],
        "actions": { "2": ["stop"] } },
      "card2": { "like": "card", "set": { "con": { "symbol": "pic2", "y": 7 } } },
      "pic1": {}, "pic2": {}
    } })",
                             "cards.json"))
        << lib.errorText();
    auto card2 = lib.find("card2");
    EXPECT_EQ(card2->file, "cards.json");
    EXPECT_EQ(card2->frames, 2);
    EXPECT_EQ(card2->labels.at("end"), 2);
    EXPECT_EQ(card2->actions.count(2), 1u);
    const ItemDef& con = itemNamed(*card2, "con");
    EXPECT_EQ(con.symbol, "pic2");
    EXPECT_EQ(con.x, 5);
    EXPECT_EQ(con.y, 7);
    EXPECT_EQ(con.scaleX, 2);
    EXPECT_EQ(itemNamed(*card2, "con", 1).symbol, "pic2") << "set reaches every keyframe";
    EXPECT_EQ(itemNamed(*card2, "badge").symbol, "pic1");
    // Guards against the change being written into the shared original instead of a copy.
    EXPECT_EQ(itemNamed(*lib.find("card"), "con").symbol, "pic1") << "the base is unchanged";
}

TEST(LibraryExpansion, KeyframesStartFromAStillSymbolOrAnEarlierKeyframe) {
    SymbolLibrary lib;
    // A number after "like" is a frame, not an index. Frame 10 has only a set, so it starts from
    // the keyframe before it and turns the arm to 30. Frame 20 goes back to frame 1, so its arm is
    // at 0 again and its leg moves to 25. Frame 30 repeats frame 10, arm at 30. The checks below
    // address these four as 0 to 3.
    ASSERT_TRUE(lib.loadText(R"({ "symbols": {
      "pose": { "items": [ { "symbol": "part", "name": "arm", "x": 10 }, { "symbol": "part", "name": "leg", "y": 20 } ] },
      "wave": { "frames": 30, "layers": [ { "keys": [
          { "frame": 1, "like": "pose", "tween": "linear" },
          { "frame": 10, "set": { "arm": { "rotation": 30 } }, "tween": "linear" },
          { "frame": 20, "like": 1, "set": { "leg": { "y": 25 } } },
          { "frame": 30, "like": 10 } ] } ] },
      "part": {}
    } })",
                             "wave.json"))
        << lib.errorText();
    auto wave = lib.find("wave");
    EXPECT_EQ(itemNamed(*wave, "arm", 0).x, 10);
    EXPECT_EQ(itemNamed(*wave, "arm", 1).rotation, 30);
    EXPECT_EQ(itemNamed(*wave, "arm", 1).x, 10);
    EXPECT_EQ(itemNamed(*wave, "arm", 2).rotation, 0);
    EXPECT_EQ(itemNamed(*wave, "leg", 2).y, 25);
    EXPECT_EQ(itemNamed(*wave, "arm", 3).rotation, 30);
    EXPECT_TRUE(wave->layers[0].keys[0].tween);
    // Equal spans tie the arm in the first keyframe to the arm in the last, though each was
    // expanded separately.
    EXPECT_EQ(itemNamed(*wave, "arm", 0).span, itemNamed(*wave, "arm", 3).span) << "one object throughout";
}

TEST(LibraryExpansion, EachMisuseIsAnErrorNamingFileSymbolAndField) {
    struct Case {
        const char* json;
        // Compared as the start of the whole error text, so the expected fault must be the first
        // one reported. Entries ending in a colon leave the reason open.
        const char* error;
    } cases[] = {
        {R"({ "symbols": { "s": { "shapes": [ { "path": "@nothing", "fill": "#000000" } ] } } })",
         "f.json: symbol 's': shapes[0].path: no named path 'nothing'"},
        {R"({ "paths": { "p": "M 0 0 X" }, "symbols": {} })", "f.json: paths.p: "},
        {R"({ "paths": { "p": 3 }, "symbols": {} })", "f.json: paths.p: expected SVG path data"},
        {R"({ "symbols": { "s": { "like": "nothing" } } })",
         "f.json: symbol 's': like: no symbol 'nothing' to be like, or it is faulty"},
        {R"({ "symbols": { "a": { "like": "b" }, "b": { "like": "a" } } })",
         "f.json: symbol 'a': like: derives from itself"},
        {R"({ "symbols": { "a": { "items": [] }, "s": { "like": "a", "set": { "con": { "x": 1 } } } } })",
         "f.json: symbol 's': set.con: 'a' places no item named 'con'"},
        {R"({ "symbols": { "a": {}, "s": { "like": "a", "frames": 3 } } })",
         "f.json: symbol 's': frames: a symbol that is like another has only like and set"},
        {R"({ "symbols": { "s": { "set": {} } } })", "f.json: symbol 's': set: needs \"like\": the symbol it changes"},
        {R"({ "symbols": { "s": { "layers": [ { "keys": [ { "frame": 1, "set": {} } ] } ] } } })",
         "f.json: symbol 's': layers[0].keys[0].set: the first keyframe has none before it to change"},
        {R"({ "symbols": { "s": { "layers": [ { "keys": [ { "frame": 1 }, { "frame": 2, "like": 5 } ] } ] } } })",
         "f.json: symbol 's': layers[0].keys[1].like: no earlier keyframe at frame 5"},
        {R"({ "symbols": { "a": { "layers": [] }, "s": { "layers": [ { "keys": [ { "frame": 1, "like": "a" } ] } ] } } })",
         "f.json: symbol 's': layers[0].keys[0].like: "},
        {R"({ "symbols": { "s": { "layers": [ { "keys": [ { "frame": 1 }, { "frame": 2, "like": 1, "items": [] } ] } ] } } })",
         "f.json: symbol 's': layers[0].keys[1]: a keyframe takes items or like/set, not both"},
        {R"({ "symbols": { "a": { "items": [ { "symbol": "a2", "name": "n" } ] }, "a2": {},
                            "s": { "like": "a", "set": { "n": { "scalex": 2 } } } } })",
         "f.json: symbol 's': items[0].scalex: unknown field"},
    };
    // Changes from a set are merged into the copied items before fields are checked, which is why
    // a misspelt field there is reported under items[0] and not under set.
    for (auto& c : cases) {
        SymbolLibrary lib;
        EXPECT_FALSE(lib.loadText(c.json, "f.json")) << c.json;
        EXPECT_EQ(lib.errorText().rfind(c.error, 0), 0u) << lib.errorText();
    }
}

// Data from outside (a bundle's panels) cannot make the expansion run away.
TEST(LibraryExpansion, ALongChainOfLikesIsRefused) {
    std::string symbols = R"("s0": { "items": [] })";
    // Each symbol is like the one before it, so s100 is 100 links away from s0, well past the
    // limit of 64, without any circle.
    for (int i = 1; i <= 100; ++i)
        symbols += ", \"s" + std::to_string(i) + "\": { \"like\": \"s" + std::to_string(i - 1) + "\" }";
    SymbolLibrary lib;
    EXPECT_FALSE(lib.loadText("{ \"symbols\": { " + symbols + " } }", "f.json"));
    // Looked for anywhere in the text, since the symbol named in front depends on where the
    // expansion begins.
    EXPECT_NE(lib.errorText().find("like: derives through more than 64 symbols"), std::string::npos);
}

}  // namespace
}  // namespace cz

// A faulty library text is refused with messages that name the file, the
// symbol and the field, and no input makes the loader crash or throw.
#include <gtest/gtest.h>

#include "EngineTestKit.h"

namespace cz::test {
namespace {

// Loads faulty texts and requires a false return and usable error lines, with nothing thrown. The
// table of faults runs through one parameterised test: it loads a good symbol, loads the faulty
// text into the same library, looks for the expected line, and checks that the library's contents
// did not change. A second list holds inputs for which any message will do, as long as it begins
// with the file name. The last tests cover loads that succeed: symbols referring to an earlier
// load, and labels in non-Latin text.
std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (auto& l : v) s += "  " + l + "\n";
    return s;
}

// One row of the fault table. It holds plain pointers to string literals, which last for the whole
// run, so rows can be copied freely.
struct BadCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and use
    // only letters, digits and underscores, as GoogleTest requires.
    const char* what;
    // May refer to the symbol "kept", which the test loads beforehand. A faulty symbol named "a"
    // is also covered by the closing check that it was not added.
    const char* text;
    // A row may stop early to leave the rest of the wording open: the one for an oversized frame
    // number ends after the field and its colon, so any reason given there is accepted.
    const char* message;  // the start of one of the error lines
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. Without it, a failure would show the row as raw bytes instead of its name.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

// Holds no state of its own; each run builds its Runtime inside the test body, so rows cannot
// affect one another.
class BadLibrary : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLibrary, IsRefusedNamingFileSymbolAndField) {
    const BadCase& c = GetParam();
    Runtime rt;
    // Has to succeed before anything else. Many rows place "kept" as an item, and without it they
    // would collect errors about a missing symbol besides the fault under test.
    ASSERT_TRUE(load(rt, R"({ "symbols": { "kept": {} } })"));
    // Starts as true so that only a false returned by loadText satisfies the check below; a throw
    // would leave it true and fail both checks.
    bool ok = true;
    EXPECT_NO_THROW(ok = rt.library().loadText(c.text, "test.json"));
    EXPECT_FALSE(ok);
    const auto& errors = rt.library().errors();
    // One text may yield several lines, so a match on any of them is enough. Searching backwards
    // from position 0 can match only at the start, which makes this a prefix test.
    bool found =
        std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(c.message, 0) == 0; });
    // Prints the wanted start and every line received, so a changed wording can be seen from the
    // output alone.
    EXPECT_TRUE(found) << "wanted a line starting with\n  " << c.message << "\ngot\n" << lines(errors);
    // The library keeps what it had, and gains nothing of the faulty text.
    EXPECT_TRUE(rt.library().has("kept"));
    EXPECT_FALSE(rt.library().has("a"));
}

// Indexes in messages count from 0, frames from 1: "actions.1[1]" is the second action of frame 1.
// Some numbers are chosen with care. 4294967297 is 2^32 + 1 and would pass as frame 1 if cut to 32
// bits. 1e400 does not fit a double and fails in the JSON parser, while 1e300 fits and reaches the
// loader's own range checks. Two relative steps of 90000 are each in range but end at 180000. A
// line of 90000 with dashes of 1 and gaps of 1 makes 45000 dashes, far over 2000.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadLibrary,
    ::testing::Values(
        BadCase{
            "unknown_easing",
            R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 1 }, { "frame": 2, "tween": "bouncy" } ] } ] } } })",
            "test.json: symbol 'a': layers[0].keys[1].tween: unknown easing"},
        BadCase{
            "missing_symbol",
            R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 1, "items": [ { "symbol": "kept" }, { "symbol": "ghost" } ] } ] } ] } } })",
            "test.json: symbol 'a': layers[0] frame 1 items[1].symbol: no symbol 'ghost'"},
        BadCase{"bad_colour_in_a_drawing",
                R"({ "symbols": { "a": { "shapes": [ { "circle": [0, 0, 5], "fill": "#12345" } ] } } })",
                "test.json: symbol 'a': shapes[0].fill: expected a colour"},
        BadCase{"bad_colour_of_a_stroke",
                R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 1, "items": [
            { "shapes": [ { "rect": [0, 0, 5, 5], "stroke": "red" } ] } ] } ] } ] } } })",
                "test.json: symbol 'a': layers[0].keys[0].items[0].shapes[0].stroke: expected a colour"},
        BadCase{"bad_gradient_stop",
                R"({ "symbols": { "a": { "shapes": [ { "circle": [0, 0, 5],
            "fill": { "radial": [0, 0, 5], "stops": [ [0, "#fff"], [1, "#ggg"] ] } } ] } } })",
                "test.json: symbol 'a': shapes[0].fill.stops[1]: expected [offset, \"#colour\"]"},
        BadCase{
            "goto_missing_label",
            R"({ "symbols": { "a": { "frames": 3, "labels": { "go": 2 }, "actions": { "1": [ "stop", { "gotoAndPlay": "gone" } ] } } } })",
            "test.json: symbol 'a': actions.1[1]: no frame label 'gone'"},
        BadCase{"goto_past_the_end",
                R"({ "symbols": { "a": { "frames": 3, "actions": { "1": [ { "gotoAndStop": 4 } ] } } } })",
                "test.json: symbol 'a': actions.1[0]: frame 4 is outside 1..3"},
        BadCase{"handler_goto_missing_label",
                R"({ "symbols": { "a": { "frames": 3, "on": { "click": [ { "gotoAndStop": "nope" } ] } } } })",
                "test.json: symbol 'a': on.click[0]: no frame label 'nope'"},
        BadCase{"actions_on_a_missing_label",
                R"({ "symbols": { "a": { "frames": 3, "actions": { "idel": [ "stop" ] } } } })",
                "test.json: symbol 'a': actions.idel: no frame label 'idel'"},
        BadCase{"actions_on_a_frame_number_too_big",
                R"({ "symbols": { "a": { "frames": 3, "actions": { "99999999999999999999": [ "stop" ] } } } })",
                "test.json: symbol 'a': actions.99999999999999999999: "},
        BadCase{"keyframe_past_the_int_range",
                R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 4294967297 } ] } ] } } })",
                "test.json: symbol 'a': layers[0].keys[0].frame: expected a frame number from 1 to 100000"},
        BadCase{"sound_loops_out_of_range",
                R"({ "symbols": { "a": { "actions": { "1": [ { "playSound": "x", "loops": 1e300 } ] } } } })",
                "test.json: symbol 'a': actions.1[0].loops: expected a count from 0 to 100000"},
        BadCase{"keyframes_out_of_order",
                R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 5 }, { "frame": 3 } ] } ] } } })",
                "test.json: symbol 'a': layers[0].keys[1].frame: keyframes must be in increasing order"},
        BadCase{
            "keyframes_on_the_same_frame",
            R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 1 } ] }, { "keys": [ { "frame": 2 }, { "frame": 2 } ] } ] } } })",
            "test.json: symbol 'a': layers[1].keys[1].frame: keyframes must be in increasing order"},
        BadCase{"label_past_the_end", R"({ "symbols": { "a": { "frames": 3, "labels": { "end": 4 } } } })",
                "test.json: symbol 'a': labels.end: expected a frame from 1 to 3"},
        BadCase{
            "frames_short_of_a_keyframe",
            R"({ "symbols": { "a": { "frames": 2, "layers": [ { "keys": [ { "frame": 1 }, { "frame": 3 } ] } ] } } })",
            "test.json: symbol 'a': frames: a keyframe lies past the last frame"},
        BadCase{
            "unknown_item_field",
            R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 1, "items": [ { "symbol": "kept", "colour": 1 } ] } ] } ] } } })",
            "test.json: symbol 'a': layers[0].keys[0].items[0].colour: unknown field"},
        BadCase{"text_where_a_number_belongs",
                R"({ "symbols": { "a": { "items": [ { "symbol": "kept", "x": "left" } ] } } })",
                "test.json: symbol 'a': items[0].x: expected a number"},
        BadCase{
            "two_figures_in_one_shape",
            R"({ "symbols": { "a": { "shapes": [ { "fill": "#fff" }, { "circle": [0, 0, 1], "rect": [0, 0, 1, 1], "fill": "#fff" } ] } } })",
            "test.json: symbol 'a': shapes[0]: a shape needs exactly one of"},
        BadCase{"broken_path_data",
                R"({ "symbols": { "a": { "shapes": [ { "path": "M 0 0 L 5", "fill": "#fff" } ] } } })",
                "test.json: symbol 'a': shapes[0].path: expected a number, found the end at character 9"},
        BadCase{"unknown_font", R"({ "symbols": { "a": { "items": [ { "text": "hi", "font": "comic" } ] } } })",
                "test.json: symbol 'a': items[0].font: expected sans, sans-bold or cjk"},
        BadCase{"invalid_json", R"({ "symbols": { "a": { "frames": 3, } )", "test.json: not valid JSON"},
        BadCase{"frame_rate_beyond_a_double", R"({ "frameRate": 1e400, "symbols": {} })",
                "test.json: not valid JSON: [json.exception.out_of_range.406] number overflow"},
        BadCase{"symbol_that_contains_itself", R"({ "symbols": { "loopA": { "items": [ { "symbol": "loopA" } ] } } })",
                "test.json: symbol 'loopA': contains itself: loopA -> loopA"},
        BadCase{"symbols_that_contain_each_other",
                R"({ "symbols": { "a": { "items": [ { "symbol": "b" } ] },
                     "b": { "layers": [ { "keys": [ { "frame": 1 }, { "frame": 5, "items": [ { "symbol": "a" } ] } ] } ] } } })",
                "test.json: symbol 'a': contains itself: a -> b -> a"},
        BadCase{"item_that_masks_itself",
                R"({ "symbols": { "a": { "items": [ { "symbol": "kept", "name": "m", "mask": "m" } ] } } })",
                "test.json: symbol 'a': items[0].mask: an item cannot mask itself"},
        BadCase{"items_that_mask_each_other",
                R"({ "symbols": { "a": { "items": [ { "symbol": "kept", "name": "p", "mask": "q" },
                                                   { "symbol": "kept", "name": "q", "mask": "p" } ] } } })",
                "test.json: symbol 'a': items[0].mask: masks that mask one another"},
        BadCase{"position_out_of_range", R"({ "symbols": { "a": { "items": [ { "symbol": "kept", "x": 1e300 } ] } } })",
                "test.json: symbol 'a': items[0].x: expected a number from -100000 to 100000"},
        BadCase{"alpha_out_of_range", R"({ "symbols": { "a": { "items": [ { "symbol": "kept", "alpha": 2 } ] } } })",
                "test.json: symbol 'a': items[0].alpha: expected a number from 0 to 1"},
        BadCase{"prop_out_of_range",
                R"({ "symbols": { "a": { "items": [ { "symbol": "kept", "props": { "index": 1e300 } } ] } } })",
                "test.json: symbol 'a': items[0].props.index: expected a number from -1000000000 to 1000000000"},
        BadCase{"stroke_too_wide",
                R"({ "symbols": { "a": { "shapes": [ { "circle": [0, 0, 5], "stroke": "#000", "width": 500 } ] } } })",
                "test.json: symbol 'a': shapes[0].width: expected a number from 0 to 100"},
        BadCase{
            "path_running_off_the_range",
            R"({ "symbols": { "a": { "shapes": [ { "path": "M 0 0 l 90000 0 l 90000 0", "stroke": "#000" } ] } } })",
            "test.json: symbol 'a': shapes[0].path: a point lies beyond 100000 units"},
        BadCase{
            "dashes_too_fine",
            R"({ "symbols": { "a": { "shapes": [ { "line": [0, 0, 90000, 0], "stroke": "#000", "dash": [1, 1] } ] } } })",
            "test.json: symbol 'a': shapes: more than 2000 path segments and dashes in one drawing"},
        BadCase{
            "dash_of_nothing",
            R"({ "symbols": { "a": { "shapes": [ { "line": [0, 0, 9, 0], "stroke": "#000", "dash": [0, 0] } ] } } })",
            "test.json: symbol 'a': shapes[0].dash: expected lengths that add up to more than 0"},
        BadCase{"glow_blur_out_of_range",
                R"({ "symbols": { "a": { "items": [ { "symbol": "kept", "glow": { "blurX": 1e9 } } ] } } })",
                "test.json: symbol 'a': items[0].glow.blurX: expected a number from 0 to 255"},
        BadCase{"no_symbols", R"([ 1, 2 ])", "test.json: expected {\"symbols\": {...}}"}),
    [](const auto& info) { return std::string(info.param.what); });

// Inputs of every odd shape: refused with messages, never a crash or a throw.
TEST(LibraryLoads, OddInputsAreRefusedCleanly) {
    // 5000 arrays, one inside the other, where the list of layers belongs. Brackets and braces
    // balance, so the text is well-formed JSON and is wrong only in what it holds and how deep it
    // goes.
    std::string deep =
        R"({ "symbols": { "a": { "layers": )" + std::string(5000, '[') + std::string(5000, ']') + "} } }";
    // The list mixes text that is not JSON, valid JSON of the wrong kind (a number for a symbol, a
    // word for a list of actions), values off the scale (frame 0, frame 1.5, a negative length, a
    // frame rate of 0) and figures short of numbers. The arc has six numbers where SVG needs
    // seven, and the Q has none of its four. Some entries contain more than one fault, so no
    // particular message is expected.
    const std::string texts[] = {
        "",
        "null",
        R"({ "symbols": [] })",
        R"({ "symbols": { "a": 5 } })",
        R"({ "symbols": { "a": { "layers": [5] } } })",
        R"({ "symbols": { "a": { "layers": [ { "keys": [5] } ] } } })",
        R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 0 } ] } ] } } })",
        R"({ "symbols": { "a": { "layers": [ { "keys": [ { "frame": 1.5 } ] } ] } } })",
        R"({ "symbols": { "a": { "frames": -3 } } })",
        R"({ "symbols": { "a": { "actions": { "1": [ {} ] } } } })",
        R"({ "symbols": { "a": { "actions": { "": [ "stop" ] } } } })",
        R"({ "symbols": { "a": { "actions": { "1": "stop" } } } })",
        R"({ "symbols": { "a": { "actions": { "1": [ { "gotoAndStop": [1] } ] } } } })",
        R"({ "symbols": { "a": { "actions": { "开场": [ "stop" ] } } } })",
        R"({ "symbols": { "a": { "shapes": [ { "rect": [0, 0] } ] } } })",
        R"({ "symbols": { "a": { "shapes": [ { "line": [0, 0, 1, 1, 2], "stroke": "#000" } ] } } })",
        R"({ "symbols": { "a": { "shapes": [ { "path": "Z", "fill": "#fff" } ] } } })",
        R"({ "symbols": { "a": { "shapes": [ { "path": "M 0 0 Q", "fill": "#fff" } ] } } })",
        R"({ "symbols": { "a": { "shapes": [ { "path": "M 0 0 A 1 1 0 0 0 5", "fill": "#fff" } ] } } })",
        R"({ "symbols": { "a": { "shapes": [ { "circle": [0, 0, 5] } ] } } })",
        R"({ "symbols": { "a": { "shapes": [ { "circle": [0, 0, 5], "fill": { "radial": [0, 0, 5], "stops": [ [0, "#fff"] ] } } ] } } })",
        R"({ "symbols": { "a": { "shapes": [ { "circle": [0, 0, 5], "fill": { "conic": 1 } } ] } } })",
        R"({ "symbols": { "a": { "items": [ { "symbol": "" } ] } } })",
        R"({ "symbols": { "a": { "items": [ { "symbol": "a", "props": { "k": [1] } } ] }, "b": 1 } })",
        R"({ "frameRate": 0, "symbols": {} })",
        deep,
    };
    for (const std::string& text : texts) {
        // A new library for each text, so the errors checked below can only come from this load.
        Runtime rt;
        // Set to true for the same reason as in the table test: a load that throws must not pass
        // for a refusal.
        bool ok = true;
        // The nested text runs to more than 10000 characters, so failure output shows only the
        // first 200 of each input.
        EXPECT_NO_THROW(ok = rt.library().loadText(text, "test.json")) << text.substr(0, 200);
        EXPECT_FALSE(ok) << text.substr(0, 200);
        // A false return alone is not enough; a refusal without a message would leave whoever
        // wrote the text with nothing to go on.
        EXPECT_FALSE(rt.library().errors().empty()) << text.substr(0, 200);
        // Holds for every line, not just the first, so no fault can be reported without its file.
        for (auto& e : rt.library().errors()) EXPECT_EQ(e.rfind("test.json: ", 0), 0u) << e;
    }
}

TEST(LibraryLoads, ReferToEarlierLoadsAndRefuseRedefinitions) {
    Runtime rt;
    // This helper files the text under the name test.json, which the message about the
    // redefinition quotes below.
    ASSERT_TRUE(load(rt, R"({ "symbols": { "dot": {} } })"));
    // The item's symbol is not in this text; it resolves against what the earlier load left in the
    // library, so files must be loaded after those they refer to.
    EXPECT_TRUE(rt.library().loadText(R"({ "symbols": { "row": { "items": [ { "symbol": "dot" } ] } } })", "row.json"))
        << rt.library().errorText();
    // Nothing is wrong with "extra" itself, but it shares a text with a second "dot". A text is
    // taken whole or not at all, so "extra" must not appear either.
    EXPECT_FALSE(rt.library().loadText(R"({ "symbols": { "dot": {}, "extra": {} } })", "again.json"));
    // Has to stop the test when it fails, because indexing an empty vector on the next line would
    // be undefined.
    ASSERT_FALSE(rt.library().errors().empty());
    // The line names both files: the one being loaded in front, and the one that defined the
    // symbol first at the end.
    EXPECT_EQ(rt.library().errors()[0], "again.json: symbol 'dot': also defined in test.json");
    EXPECT_FALSE(rt.library().has("extra"));
    // Loaded before the refused text, "row" must still be there and able to build its "dot".
    EXPECT_TRUE(rt.library().create("row"));
}

TEST(LibraryLoads, LabelsAndActionsMayUseAnyText) {
    Runtime rt;
    // The same label serves in three places: as the name of frame 2, as the key of an action list,
    // and as the destination of a jump. Each has to match the non-ASCII text exactly for the
    // checks below to hold.
    ASSERT_TRUE(load(rt, R"({ "symbols": { "开场_100": { "frames": 3, "labels": { "开场": 2 },
        "actions": { "开场": [ "stop" ], "3": [ { "gotoAndStop": "开场" } ] } } } })"));
    auto clip = onStage(rt, "开场_100");
    // The clip gets to frame 2 and the action filed under the label stops it there, so the steps
    // left over do not move it.
    steps(rt, 3);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->currentLabel(), "开场");
    // Frame 3 carries a jump back to the label. It takes effect within this call, so the clip is
    // on frame 2 with no step in between.
    clip->gotoAndPlay(3);
    EXPECT_EQ(clip->currentFrame(), 2);
    // Playback was asked for, but the frame's own gotoAndStop runs after that and has the last
    // word.
    EXPECT_FALSE(clip->isPlaying());
}

}  // namespace
}  // namespace cz::test

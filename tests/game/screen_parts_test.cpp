// Declared parts: what the library must provide for a class, the error that
// names what is missing or of the wrong type, both when the game is installed
// and when the object is built; `ready()` once in an object's life.
#include <gtest/gtest.h>

#include <functional>

#include "engine/display/TextField.h"
#include "engine/host/Runtime.h"
#include "game/PartCheck.h"
#include "game/Screen.h"

namespace cz {
namespace {

// Loads a small library from text and checks that the parts a class declares agree with the symbol
// it is registered for. Each case registers one factory for "box" and puts the same question
// twice: checkDeclaredParts() returns a list of faults, and create() throws a PartError, with the
// same text expected from both. The tests after the cases use a built box to follow parts across
// frames and ready() against frame scripts, then turn to property names in tweens. In the data,
// "late" is placed on frame 3 of the box alone, and "mark" is a plain drawing.
const char* kLibrary = R"({ "symbols": {
  "box": { "frames": 3, "layers": [
    { "keys": [ { "frame": 1, "items": [ { "symbol": "lid", "name": "lid" },
                                         { "shapes": [ { "circle": [0, 0, 5], "fill": "#000000" } ], "name": "mark" } ] } ] },
    { "keys": [ { "frame": 1 }, { "frame": 3, "items": [ { "symbol": "knob", "name": "late" } ] } ] } ] },
  "lid": { "items": [ { "text": "hi", "name": "label" }, { "symbol": "knob", "name": "knob" } ] },
  "knob": {}
} })";

// Two unrelated classes: Knob gets registered for the "knob" symbol and Other for none, so a part
// declared as Other finds a Knob and is a type fault.
class Knob : public Screen {};
class Other : public Screen {};

// A class for "box" with the one declaration the case gives.
template <class T>
struct OnePart : Screen {
    // Just one of the two pointers is set. The declaration is made while the screen is being
    // constructed and receives the screen itself, as a member written in a class would.
    explicit OnePart(std::string path, bool optional)
        : required(optional ? nullptr : std::make_unique<Part<T>>(this, path)),
          maybe(optional ? std::make_unique<OptionalPart<T>>(this, path) : nullptr) {}
    std::unique_ptr<Part<T>> required;
    std::unique_ptr<OptionalPart<T>> maybe;
};

struct Case {
    const char* what;
    std::function<std::shared_ptr<MovieClip>()> make;
    std::string fault;  // empty: the library provides the part
};

template <class T>
std::function<std::shared_ptr<MovieClip>()> part(std::string path, bool optional = false) {
    // Captures copies, since the library calls the factory long after part() has returned.
    return [path, optional] { return std::make_shared<OnePart<T>>(path, optional); };
}

const std::string kAt = "test.json: symbol 'box': part ";

// GoogleTest finds this overload through the namespace of Case and prints the label instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
class DeclaredParts : public ::testing::TestWithParam<Case> {};

TEST_P(DeclaredParts, AreCheckedAtInstallAndWhenBuilt) {
    Runtime rt;
    ASSERT_TRUE(rt.library().loadText(kLibrary, "test.json")) << rt.library().errorText();
    // Needed by the cases that declare a Knob: without the registration the "knob" symbol would
    // not produce one.
    rt.library().registerClass<Knob>("knob");
    rt.library().registerClass("box", GetParam().make);
    const std::string& fault = GetParam().fault;

    auto found = checkDeclaredParts(rt.library());
    // The message after << is evaluated only when the assertion fails, so front() is never called
    // on an empty list.
    if (fault.empty())
        EXPECT_TRUE(found.empty()) << found.front();
    else
        EXPECT_EQ(found, std::vector<std::string>{kAt + fault});

    if (fault.empty()) {
        EXPECT_TRUE(rt.library().create("box"));
        return;
    }
    // The comparison is with a std::string, so it covers the whole text: library name, symbol,
    // path, declared type and reason.
    try {
        rt.library().create("box");
        ADD_FAILURE() << "built without a fault";
    } catch (const PartError& e) {
        EXPECT_EQ(e.what(), kAt + fault);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeclaredParts,
    ::testing::Values(
        Case{"a child", part<MovieClip>("lid"), ""},
        Case{"a child of a child, as a text field", part<TextField>("lid.label"), ""},
        Case{"an instance of a registered class", part<Knob>("lid.knob"), ""},
        Case{"a part placed on a later frame", part<Knob>("late"), ""},
        Case{"an optional part that is absent", part<MovieClip>("lids", true), ""},
        Case{"a missing part", part<MovieClip>("lids"), "'lids' (MovieClip): no instance named 'lids'"},
        Case{"a missing part further down", part<MovieClip>("lid.handle"),
             "'lid.handle' (MovieClip): no instance named 'handle' in 'lid'"},
        Case{"a part of the wrong type", part<TextField>("lid"), "'lid' (TextField): 'lid' is a MovieClip"},
        Case{"an instance of another class", part<Other>("lid.knob"), "'lid.knob' (Other): 'knob' is a Knob"},
        Case{"an optional part of the wrong type", part<TextField>("lid", true),
             "'lid' (TextField): 'lid' is a MovieClip"},
        Case{"a path through a drawing", part<MovieClip>("mark.dot"),
             "'mark.dot' (MovieClip): 'mark' is a Shape, which holds no instances"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite: "a child of a child, as a text field" becomes
        // "a_child_of_a_child__as_a_text_field". The cast is there because isalnum is undefined
        // for negative char values.
        std::string name;
        for (char c : std::string(info.param.what)) name += std::isalnum((unsigned char)c) ? c : '_';
        return name;
    });

TEST(DeclaredParts, ARequiredPartUsedOnAFrameWithoutItIsAnError) {
    Runtime rt;
    ASSERT_TRUE(rt.library().loadText(kLibrary, "test.json"));
    rt.library().registerClass<Knob>("knob");
    // Building succeeds because some frame of the box has "late"; the error comes only when the
    // part is used while the box stands on frame 1.
    rt.library().registerClass("box", part<Knob>("late"));
    // The static cast is valid because the factory registered for "box" makes exactly this type.
    auto box = std::static_pointer_cast<OnePart<Knob>>(rt.library().create("box"));
    try {
        (void)box->required->ptr();
        ADD_FAILURE() << "used without a fault";
    } catch (const PartError& e) {
        EXPECT_EQ(e.what(), kAt + "'late' (Knob): not on frame 1");
    }
    // The same declaration now finds its instance, so the lookup follows the current frame and is
    // not settled when the box is built.
    box->gotoAndStop(3);
    EXPECT_EQ((*box->required)->name(), "late");
}

TEST(Ready, RunsOnceWhateverTheEntriesOfFrameOne) {
    struct Counting : Screen {
        Counting() {
            // Added in the constructor, before ready() can run, yet the log must still start with
            // ready().
            addFrameScript(1, [this] { log.push_back("frame 1"); });
        }
        // Using lid here shows that declared parts can already be reached when ready() runs.
        void ready() override { log.push_back("ready with " + lid->name()); }
        Part<MovieClip> lid{this, "lid"};
        std::vector<std::string> log;
    };
    Runtime rt;
    ASSERT_TRUE(rt.library().loadText(kLibrary, "test.json"));
    rt.library().registerClass<Counting>("box");
    auto box = rt.library().createAs<Counting>("box");
    rt.stage().addChild(box);
    box->gotoAndStop(3);
    box->gotoAndStop(1);
    box->gotoAndPlay(3);
    for (int i = 0; i < 4; ++i) rt.step();  // 1, 2, 3, 1
    // Frame 1 is entered four times: at the start, by gotoAndStop(1), and on the first and fourth
    // of the steps. ready() is logged once, ahead of them all.
    EXPECT_EQ(box->log, (std::vector<std::string>{"ready with lid", "frame 1", "frame 1", "frame 1", "frame 1"}));
}

// A property name that is not one does not compile; in library data it is a load error.
static_assert(!std::is_convertible_v<const char*, Prop>);
// Keeps a tween's property list from being written with plain strings; its entries must name a
// Prop.
static_assert(!std::is_constructible_v<TweenProps::value_type, const char*, double>);

TEST(TweenedProperties, AnUnknownNameInLibraryDataIsALoadErrorNamingIt) {
    SymbolLibrary library;
    EXPECT_FALSE(library.loadText(R"({ "symbols": { "hop": { "layers": [ { "keys": [
        { "frame": 1, "items": [ { "symbol": "dot", "name": "dot" } ], "tween": "quadOut" },
        { "frame": 10, "items": [ { "symbol": "dot", "name": "dot", "scalex": 2 } ] } ] } ] },
      "dot": {} } })",
                                  "hop.json"));
    // Indexes in the path count from 0, so keys[1] is the second key, the one for frame 10. The
    // misspelt "scalex" is reported by its full position.
    EXPECT_EQ(library.errorText(), "hop.json: symbol 'hop': layers[0].keys[1].items[0].scalex: unknown field\n");
}

}  // namespace
}  // namespace cz

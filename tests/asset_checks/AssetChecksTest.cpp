// The asset checker: the rules the game's code relies on by name, checked
// against a small library, and the parts the game's classes declare, checked
// against copies of the real library with one instance renamed; the game
// itself stops on such a copy with the same line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/SquashButton.h"
#include "tools/assets/AssetChecks.h"

namespace cz {
namespace {

namespace fs = std::filesystem;

// The 'screen' symbol has three frames but labels only frames 1 and 3, and 'part' has no labels,
// so a rule can ask for a label that is there ('start') or one that is not ('game1').
const char* kLibrary = R"({ "symbols": {
  "screen": { "frames": 3, "labels": { "start": 1, "end": 3 } },
  "part": { "shapes": [ { "circle": [0, 0, 10], "fill": "#FFFFFF" } ] }
} })";

// Each case compares the whole list of findings, so an extra, missing or reordered line fails it.
// The first case names only things that exist and expects an empty list. A finding names the
// library file when a symbol lacks something, and the rules file when the rule itself cannot be
// followed.
TEST(AssetChecks, EachBrokenRuleIsOneFindingNamingWhatIsMissingAndWhere) {
    SymbolLibrary lib;
    ASSERT_TRUE(lib.loadText(kLibrary, "screens.json")) << lib.errorText();
    struct Case {
        const char* rules;
        std::vector<std::string> expect;  // one per finding
    } cases[] = {
        {R"({ "symbols": ["screen", "part"], "labels": { "screen": ["start", "end"] } })", {}},
        {R"({ "symbols": ["Maker9"] })", {"rules.json: symbols: no symbol 'Maker9' in lib"}},
        {R"({ "labels": { "screen": ["start", "game1"] } })",
         {"screens.json: symbol 'screen': no frame label 'game1' (needed by rules.json)"}},
        {R"({ "labels": { "nothing": ["x"] } })", {"rules.json: labels.nothing: no symbol 'nothing' in lib"}},
        {R"({ "labels": { "screen": "start" } })", {"rules.json: labels.screen: expected a list of names"}},
        {R"({ "sounds": ["bgm1"] })", {"rules.json: sounds: no built sound 'bgm1' (/nonexistent/bgm1.wav)"}},
        {R"({ "colours": [] })", {"rules.json: colours: unknown rule"}},
        {R"({ "instances": { "screen": ["btback"] } })",
         {"screens.json: symbol 'screen': no instance named 'btback' (needed by rules.json)"}},
        {R"(not json)", {"rules.json: not a JSON object"}},
    };
    // The sound folder does not exist, so the 'bgm1' case fails whatever sounds have been built.
    // EXPECT rather than ASSERT lets the later cases run after a failure, and the rules text tells
    // which one broke.
    for (auto& c : cases) EXPECT_EQ(checkRules(lib, "lib", c.rules, "rules.json", "/nonexistent"), c.expect) << c.rules;
}

// The safe area on a small game clip: parts and buttons in each pose, a part
// beside the design, a backdrop, unnamed art and a part on a moving group; a
// window that shows a row of pages in part, a scrolling world, a character at
// rest, a scenery with a button on it, and a part whose child leaves with it.
TEST(AssetChecks, APartOrButtonOutsideTheSafeAreaIsAFinding) {
    // A dot reaches 10 to each side of its x, and positions add up through the parents: 'far' at
    // 450 in 'group' at 540 has its centre at 990 and reaches 980 to 1000. The window 'win' spans
    // 60 to 1020 on the screen, so p4, centred on 65, counts only from 60 to 75, while p2 at 1340
    // is wholly hidden and gives no finding. The box's own circle (90 to 110) and its lid (60 to
    // 80) are one finding, 60 to 110.
    const char* library = R"({ "symbols": {
      "game": { "frames": 2, "layers": [ { "keys": [
        { "frame": 1, "items": [ { "symbol": "screen", "name": "screen" } ] },
        { "frame": 2, "items": [ { "symbol": "other", "name": "other" } ] } ] } ] },
      "screen": { "items": [
        { "symbol": "dot", "name": "inside", "x": 540 },
        { "symbol": "dot", "name": "cut", "x": 100 },
        { "symbol": "dot", "name": "waiting", "x": 1500 },
        { "symbol": "dot", "x": 40 },
        { "symbol": "wide", "name": "bg" },
        { "symbol": "wide", "name": "sky", "props": { "background": true } },
        { "symbol": "group", "name": "group", "x": 540 },
        { "symbol": "button", "x": 965 },
        { "symbol": "slider", "name": "slider" },
        { "symbol": "tray", "name": "tray", "x": 540 },
        { "symbol": "meadow", "name": "meadow", "x": 540, "props": { "spanLeft": -1000, "spanRight": 1000 } },
        { "symbol": "flyer", "name": "flyer", "x": 540, "props": { "restPose": true } },
        { "symbol": "pond", "name": "pond", "props": { "background": true } },
        { "symbol": "box", "name": "box", "x": 100 } ] },
      "other": { "items": [ { "symbol": "dot", "name": "edge", "x": 1000 } ] },
      "dot": { "shapes": [ { "circle": [0, 0, 10], "fill": "#FFD23F" } ] },
      "wide": { "shapes": [ { "rect": [-700, 0, 2480, 1920], "fill": "#BDE8FF" } ] },
      "group": { "items": [ { "symbol": "dot", "name": "far", "x": 450 }, { "symbol": "dot", "name": "near" } ] },
      "button": { "items": [ { "symbol": "dot", "name": "face" } ] },
      "slider": { "frames": 3, "layers": [ { "keys": [
        { "frame": 1, "items": [ { "symbol": "dot", "name": "knob", "x": -500 } ] },
        { "frame": 2, "items": [ { "symbol": "dot", "name": "knob", "x": 540 } ] },
        { "frame": 3, "items": [ { "symbol": "dot", "name": "knob", "x": 60 } ] } ] } ] },
      "tray": { "items": [
        { "shapes": [ { "rect": [-480, -50, 960, 100], "fill": "#FFFFFF" } ], "name": "win" },
        { "symbol": "pages", "name": "pages", "mask": "win" } ] },
      "pages": { "items": [
        { "symbol": "dot", "name": "p1" },
        { "symbol": "dot", "name": "p2", "x": 800 },
        { "symbol": "dot", "name": "p3", "x": -440 },
        { "symbol": "dot", "name": "p4", "x": -475 } ] },
      "meadow": { "items": [
        { "shapes": [ { "rect": [-2000, 0, 4000, 300], "fill": "#8BD36B" } ] },
        { "symbol": "dot", "name": "food", "x": -900 },
        { "symbol": "dot", "name": "lost", "x": 1200 } ] },
      "flyer": { "frames": 2, "layers": [ { "keys": [
        { "frame": 1, "items": [ { "symbol": "dot", "name": "body" } ] },
        { "frame": 2, "items": [ { "symbol": "dot", "name": "body", "x": 600 } ] } ] } ] },
      "pond": { "items": [ { "symbol": "dot", "name": "reed", "x": 50 }, { "symbol": "button", "name": "go", "x": 60 } ] },
      "box": { "shapes": [ { "circle": [0, 0, 10], "fill": "#FFD23F" } ], "items": [ { "symbol": "dot", "name": "lid", "x": -30 } ] }
    } })";
    SymbolLibrary lib;
    ASSERT_TRUE(lib.loadText(library, "screens.json")) << lib.errorText();
    // Ties the symbol 'button' to a button class. The unnamed button at 965 is a finding, reported
    // as '(button)', while the unnamed dot at 40 is passed over as art; 'go' is likewise reported
    // inside the background 'pond', where the dot 'reed' is not.
    lib.registerClass<SquashButton>("button");
    // Wraps a JSON list of screen names in a complete rule, so the cases share one game clip and
    // one safe area, 110 to 970.
    auto rules = [](const char* screens) {
        return std::string(R"({ "safeArea": { "gameClip": "game", "screens": )") + screens + R"(, "x": [110, 970] } })";
    };
    // Builds the exact text of a finding. The area has a default because only the meadow differs:
    // it stands at 540 with spans of 1000 each way, so its children are measured against -460 to
    // 1540. There 'food' at -360 passes and 'lost' at 1740 does not.
    auto finding = [](const char* screen, const char* part, const char* reach,
                      const char* area = "the safe area x 110 to 970") {
        return std::string("screens.json: symbol '") + screen + "': '" + part + "' reaches x " + reach + ", outside " +
               area;
    };
    // The rules are a std::string here because most are put together at run time. The expected
    // findings stand in order of their text, not in the order the items are placed on the screen:
    // 'box' is the last item but comes second. The second case also shows that a screen on frame 2
    // of the game clip is found, and the last that an x with one number is refused as a whole.
    struct Case {
        std::string rules;
        std::vector<std::string> expect;
    } cases[] = {
        {rules(R"(["screen"])"),
         {finding("screen", "(button)", "955 to 975"), finding("screen", "box", "60 to 110"),
          finding("screen", "cut", "90 to 110"), finding("screen", "group.far", "980 to 1000"),
          finding("screen", "meadow.lost", "1730 to 1750",
                  "the span that scrolling 'meadow' brings into the safe area x -460 to 1540"),
          finding("screen", "pond.go", "50 to 70"), finding("screen", "slider.knob", "50 to 70"),
          finding("screen", "tray.pages.p3", "90 to 110"), finding("screen", "tray.pages.p4", "60 to 75")}},
        {rules(R"(["other", "nothing"])"),
         {"rules.json: safeArea: no screen 'nothing' on the frames of 'game'",
          finding("other", "edge", "990 to 1010")}},
        {R"({ "safeArea": { "gameClip": "game", "x": [110] } })",
         {"rules.json: safeArea: expected {gameClip: name, screens: [names], x: [left, right]}"}},
    };
    for (auto& c : cases) EXPECT_EQ(checkRules(lib, "lib", c.rules, "rules.json", "/nonexistent"), c.expect) << c.rules;
}

// A copy of the game's library with one text of one file replaced.
struct LibraryCopy {
    // Expects to run where the relative path assets/library resolves. Only the first occurrence of
    // the text is replaced, so it must be specific enough to hit the instance meant.
    LibraryCopy(const std::string& file, const std::string& from, const std::string& to) {
        // A run that was killed may have left a folder under the same process id; clearing it
        // keeps old files out of the copy.
        fs::remove_all(dir);
        fs::copy("assets/library", dir, fs::copy_options::recursive);
        std::ifstream in(dir / file);
        std::stringstream text;
        // The whole file is read into memory before it is opened again for writing, because
        // truncating it first would lose the text.
        text << in.rdbuf();
        std::string s = text.str();
        size_t at = s.find(from);
        // An ASSERT cannot be used in a constructor, so a missing text is recorded here, and the
        // check below keeps replace from throwing on npos.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
        // The temporary stream is flushed and closed at the end of this statement, so the checker
        // or the game reads the complete file.
        std::ofstream(dir / file, std::ios::trunc) << s;
    }
    ~LibraryCopy() { fs::remove_all(dir); }
    // The process id keeps test programs running side by side apart. Two copies alive in one
    // process would share this folder, and the first to go would delete it for both.
    fs::path dir = fs::temp_directory_path() / ("cupzoo-library-" + std::to_string(::getpid()));
};

// The edit gives the card's child 'con' the name 'cone'. The first finding comes from the parts a
// class declares, not from a rules file, since the rules folder passed below does not exist; that
// missing folder is itself the second finding.
TEST(AssetChecks, ARenamedInstanceOfARegisteredClassIsAFindingWithoutAnyRule) {
    LibraryCopy copy("carousel/cards.json", R"({ "con": { "symbol": "carousel_pic3" } })",
                     R"({ "con": { "symbol": "carousel_pic3", "name": "cone" } })");
    CheckReport report = checkLibrary(copy.dir.string(), "/nonexistent-rules", CUPZOO_SOUND_DIR);
    // Stops the test on a wrong count, because the lines below index both findings.
    ASSERT_EQ(report.findings.size(), 2u);
    EXPECT_EQ(report.findings[0],
              "carousel/carousel.json: symbol 'm8474_138': part 'box.bt3.con' (DisplayObject): "
              "no instance named 'con' in 'carousel_card3'");
    EXPECT_NE(report.findings[1].find("the rules folder cannot be read"), std::string::npos);
}

TEST(AssetChecks, TheGameStopsOnALibraryWithoutAPartNamingIt) {
    // Two declared parts run through 'potmc': the clip itself and its child 'con'. One rename
    // therefore gives two lines, and both name 'potmc' as the missing instance because the longer
    // path already fails at its first step.
    LibraryCopy copy("carousel/carousel.json", R"("name": "potmc")", R"("name": "pot")");
    // The script and the output folder lie inside the copy, so its destructor clears them away
    // too.
    fs::path script = copy.dir / "walk.txt";
    std::ofstream(script) << "frames 5\n";
    std::string command = std::string(CUPZOO_BINARY) + " --headless --library " + copy.dir.string() + " --script " +
                          script.string() + " --out " + (copy.dir / "out").string();
    // Only the game's standard output comes through this pipe; its standard error goes wherever
    // the test's own does.
    FILE* p = popen(command.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // The output is read to its end first, so the game cannot block on a full pipe. pclose then
    // waits for it and returns a wait status, from which WEXITSTATUS takes the exit code.
    int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(out,
              "carousel/carousel.json: symbol 'm8474_138': part 'potmc' (MovieClip): no instance named 'potmc'\n"
              "carousel/carousel.json: symbol 'm8474_138': part 'potmc.con' (MovieClip): no instance named 'potmc'\n");
}

}  // namespace
}  // namespace cz

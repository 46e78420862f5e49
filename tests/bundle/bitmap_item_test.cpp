// The library's bitmap items: pictures looked up by name through the library's
// picture source when the item is built, and the faults the format reports.
#include <gtest/gtest.h>

#include "engine/display/Bitmap.h"
#include "engine/timeline/SymbolLibrary.h"

namespace cz {
namespace {

// Both frames name their item "pic" but show different pictures, so a change of frame must replace
// the object.
const char* kScene = R"({"symbols": {"scene": {"layers": [{"keys": [
  {"frame": 1, "items": [{"bitmap": "sun", "name": "pic", "y": 5}]},
  {"frame": 2, "items": [{"bitmap": "moon", "name": "pic", "y": 5}]}]}]}}})";

// Looks the child up afresh on each call, because a change of frame replaces it; null when the
// child is missing or is no Bitmap.
std::shared_ptr<Bitmap> pic(MovieClip& clip) { return std::dynamic_pointer_cast<Bitmap>(clip.getChildByName("pic")); }

TEST(BitmapItem, ShowsThePictureTheSourceGivesAtBuildTime) {
    SymbolLibrary library;
    ASSERT_TRUE(library.loadText(kScene, "scene.json")) << library.errorText();
    auto sun = std::make_shared<BitmapData>(3, 3), moon = std::make_shared<BitmapData>(2, 2);
    std::vector<std::string> asked;
    library.setPictureSource([&](const std::string& name) -> std::shared_ptr<BitmapData> {
        // Recording each name shows when the source is asked, as well as what it answers.
        asked.push_back(name);
        return name == "sun" ? sun : nullptr;
    });

    auto clip = library.create("scene");
    ASSERT_TRUE(pic(*clip));
    EXPECT_EQ(pic(*clip)->bitmapData(), sun);
    EXPECT_TRUE(pic(*clip)->smoothing());
    EXPECT_EQ(pic(*clip)->y(), 5);

    clip->gotoAndStop(2);  // another picture under the same name is another object
    ASSERT_TRUE(pic(*clip)) << "a name the source does not know still places a Bitmap";
    EXPECT_EQ(pic(*clip)->bitmapData(), nullptr);
    // One request for each object built: "sun" for frame 1, then "moon" for frame 2. The repeated
    // pic() calls ask for nothing.
    EXPECT_EQ(asked, (std::vector<std::string>{"sun", "moon"}));

    // This source gives `moon` for whatever name it gets. Frame 1 still asks for "sun", so finding
    // `moon` there rules out a remembered answer.
    library.setPictureSource([&](const std::string&) { return moon; });
    clip->gotoAndStop(1);
    EXPECT_EQ(pic(*clip)->bitmapData(), moon) << "the source is asked anew for each new object";
}

// The same scene with setPictureSource never called: the item must still be placed, only without a
// picture.
TEST(BitmapItem, LibraryWithoutSourcePlacesEmptyBitmaps) {
    SymbolLibrary library;
    ASSERT_TRUE(library.loadText(kScene, "scene.json")) << library.errorText();
    auto clip = library.create("scene");
    ASSERT_TRUE(pic(*clip));
    EXPECT_EQ(pic(*clip)->bitmapData(), nullptr);
}

TEST(BitmapItem, FaultsNameTheField) {
    struct Case {
        const char* item;
        const char* message;
    };
    // Each message is matched as a part of the error text. The last case names two kinds of
    // content in one item, where exactly one is allowed.
    for (auto [item, message] : std::vector<Case>{
             {R"({"bitmap": ""})", "items[0].bitmap: empty picture name"},
             {R"({"bitmap": 3})", "items[0].bitmap: expected text"},
             {R"({"bitmap": "a", "smoothing": "yes"})", "items[0].smoothing: expected true or false"},
             {R"({"bitmap": "a", "symbol": "b"})", "exactly one of symbol, shapes, text, bitmap"},
         }) {
        SymbolLibrary library;
        // The case becomes the only item of symbol "s", hence the index 0 in the expected
        // messages.
        std::string text = std::string(R"({"symbols": {"s": {"items": [)") + item + "]}}}";
        EXPECT_FALSE(library.loadText(text, "f.json")) << item;
        EXPECT_NE(library.errorText().find(message), std::string::npos) << library.errorText();
    }
}

}  // namespace
}  // namespace cz

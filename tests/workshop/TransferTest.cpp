// The painted animal's hand-over: transfer clips moving or copying the
// painting of their part key, built by a timeline below the root or in the
// play scenes, with a cup made here or by a whole workshop.
#include <gtest/gtest.h>

#include "WorkshopRun.h"
#include "engine/display/Bitmap.h"
#include "game/PartPath.h"
#include "tests/support/PaintedCup.h"
#include "workshop/TransferClip.h"

namespace cz::test {
namespace {

// Puts an empty cup under the root's animal property, where the transfer clips find the painting.
// A test first adds the parts it needs with part() and then builds its figures, because a clip
// takes its painting while it is being built.
struct Transfer : ::testing::Test {
    FittedGame g;
    std::shared_ptr<MovieClip> cup = std::make_shared<MovieClip>();

    void SetUp() override { g.root->props().set("animal", std::static_pointer_cast<DisplayObject>(cup)); }

    std::shared_ptr<Shape> part(const std::string& key, bool painted = true, double x = 200, double y = 300) {
        return paintPart(*cup, key, painted, x, y);
    }
    // The given transfer clips, each named by its part key, built below the
    // root by a timeline, as a scene's character is built.
    MovieClip& figure(const std::vector<std::pair<const char*, const char*>>& clips) {
        // The counter gives each figure a symbol name of its own, so one test can load several
        // into the same library.
        std::string name = "test_figure" + std::to_string(++figures), items;
        for (auto [symbol, key] : clips)
            items += std::string(items.empty() ? "" : ", ") + R"({ "symbol": ")" + symbol + R"(", "name": ")" + key +
                     R"(" })";
        // Frame 1 is empty and frame 2 holds the clips, so creating the symbol does not yet build
        // them.
        std::string text = R"({ "symbols": { ")" + name + R"(": { "frames": 2, "layers": [ { "keys": [ { "frame": 1 },
            { "frame": 2, "items": [ )" +
                           items + R"( ] } ] } ], "actions": { "1": ["stop"] } } } })";
        EXPECT_TRUE(g.rt->library().loadText(text, name + ".json")) << g.rt->library().errorText();
        auto holder = g.rt->library().create(name);
        // The holder goes below the root before it is sent to frame 2. The clips are then built
        // with the root above them and can reach the animal from there.
        g.root->addChild(holder);
        holder->gotoAndStop(2);
        return *holder;
    }
    int figures = 0;
    static MovieClip& clip(MovieClip& figure, const std::string& key) { return requirePart<MovieClip>(figure, key); }
};

TEST_F(Transfer, AMoveTakesTheShapeIntoTheClipScaledAboveItsArtOrAtIndex1) {
    auto ear = part("h1a");
    auto body = part("hst");
    MovieClip& elephant = figure({{"大象耳朵左_467", "h1a"}, {"大象纸杯身体_477", "hst"}, {"大象鼻子_481", "h3"}});
    MovieClip& earClip = clip(elephant, "h1a");
    EXPECT_EQ(ear->parent(), &earClip);
    EXPECT_EQ(earClip.getChildIndex(ear.get()), earClip.numChildren() - 1) << "on top of the clip's art";
    EXPECT_EQ(ear->scaleX(), 0.334);
    EXPECT_EQ(ear->scaleY(), 0.334);
    EXPECT_EQ(ear->x(), 0);
    EXPECT_EQ(ear->mask(), earClip.getChildByName("maskMc"));
    EXPECT_EQ(cup->getChild<MovieClip>("h1a")->numChildren(), 0) << "taken out of the painted animal";
    // The part keeps its sp property after the shape has left it, so the painting can still be
    // found from the animal by a later build.
    EXPECT_EQ(cup->getChild<MovieClip>("h1a")->props().objectAs<Shape>("sp"), ear) << "which still names it";
    // For the body, index 1 is expected instead of the top place the ear's shape got.
    EXPECT_EQ(clip(elephant, "hst").getChildIndex(body.get()), 1) << "the cup's painting lies under its shade";
    EXPECT_EQ(clip(elephant, "h3").numChildren(), 2) << "a part the animal lacks leaves the clip's own art";
}

TEST_F(Transfer, OfTwoMoveClipsOfOneKeyTheLastBuiltHoldsTheShape) {
    auto ear = part("h1a");
    MovieClip& first = figure({{"大象耳朵左_467", "h1a"}});
    MovieClip& second = figure({{"大象耳朵左_467", "h1a"}});
    // A shape has one parent at a time, so building the second figure takes it away from the
    // first.
    EXPECT_EQ(ear->parent(), &clip(second, "h1a"));
    EXPECT_EQ(clip(first, "h1a").numChildren(), 2) << "only its own art and outline";
}

TEST_F(Transfer, ASnapshotShowsACopyOnWhiteAtHalfSizeCentredOnTheClip) {
    auto wing = part("h2");
    MovieClip& bird = figure({{"鸟纸身体_306", "h6"}, {"鸟翅膀_311", "h2"}});
    MovieClip& wingClip = clip(bird, "h2");
    // The picture is added last and so lies on top of the clip's own children.
    auto shown = std::dynamic_pointer_cast<Bitmap>(wingClip.getChildAt(wingClip.numChildren() - 1));
    ASSERT_TRUE(shown);
    const BitmapData& pixels = *shown->bitmapData();
    EXPECT_EQ(pixels.width(), 100);
    EXPECT_EQ(pixels.height(), 100);
    // The centre of the picture is inside the painted dot and shows opaque red; the corner at (2,
    // 2) is outside it and shows the background.
    EXPECT_EQ(pixels.getPixel32(50, 50), 0xFFFF0000u);
    EXPECT_EQ(pixels.getPixel32(2, 2), 0xFFFFFFFFu) << "unpainted is opaque white";
    EXPECT_EQ(shown->scaleX(), 0.5);
    // The picture of 100 covers 50 at half size, so -25 on both axes centres it.
    EXPECT_EQ(shown->x(), -25);
    EXPECT_EQ(shown->y(), -25);
    EXPECT_TRUE(shown->smoothing());
    EXPECT_EQ(shown->mask(), wingClip.getChildByName("maskMc"));
    EXPECT_EQ(wing->parent(), cup->getChildByName("h2").get()) << "the shape stays where it is";
}

TEST_F(Transfer, AnUnpaintedPartAddsNothingToASnapshotAndAnEmptyShapeToAMove) {
    part("h2", false);
    auto body = part("h6", false);
    MovieClip& bird = figure({{"鸟纸身体_306", "h6"}, {"鸟翅膀_311", "h2"}});
    // The two children are the clip's own art and outline: with nothing painted, a snapshot clip
    // adds no bitmap at all, while the move below still takes its shape, though empty.
    EXPECT_EQ(clip(bird, "h2").numChildren(), 2);
    EXPECT_EQ(body->parent(), &clip(bird, "h6"));
    EXPECT_EQ(body->width(), 0);
}

TEST_F(Transfer, ASnapshotOfAShapeAMoveClipHoldsCopiesItAtItsOwnSizeAndLeavesTheOutline) {
    auto ear = part("h2");  // the rabbit's left ear moves it; the bird's wing copies the same key
    MovieClip& rabbit = figure({{"兔子耳朵左_220", "h2"}});
    MovieClip& earClip = clip(rabbit, "h2");
    // Confirms the starting point: the shape is already inside a move clip, scaled down and
    // masked, when the snapshot is taken.
    ASSERT_EQ(ear->parent(), &earClip);
    MovieClip& bird = figure({{"鸟纸身体_306", "h6"}, {"鸟翅膀_311", "h2"}});
    MovieClip& wingClip = clip(bird, "h2");
    auto shown = std::dynamic_pointer_cast<Bitmap>(wingClip.getChildAt(wingClip.numChildren() - 1));
    ASSERT_TRUE(shown);
    // The painting is 100 across in its own measure; at a move clip's scale of 0.334 the picture
    // would be about 33 wide.
    EXPECT_EQ(shown->bitmapData()->width(), 100) << "not at the move clip's scale";
    EXPECT_EQ(ear->parent(), &earClip);
    // Taking the snapshot must leave the shape's mask in place, or the ear would show paint
    // outside its outline.
    EXPECT_EQ(ear->mask(), earClip.getChildByName("maskMc")) << "the ear keeps painting inside its outline";
}

// Every transfer clip below `o`.
void transferClips(const DisplayObject& o, std::vector<const TransferClip*>& out) {
    // Looks at the object itself before its children, so a transfer clip inside another one is
    // found as well. The pointers do not own the clips and hold only while the tree stands.
    if (auto* clip = dynamic_cast<const TransferClip*>(&o)) out.push_back(clip);
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (auto& k : c->children()) transferClips(*k, out);
}

TEST_F(Transfer, ASceneBuiltAgainShowsThePaintingAgain) {
    auto ear = part("h2a");
    // Asks for the shape's parent afresh at each call, since every build of the scene may put it
    // into a different clip.
    auto holder = [&] { return dynamic_cast<const TransferClip*>(ear->parent()); };
    g.goTo("sgame2");
    ASSERT_TRUE(holder()) << "the monkey of its scene holds the ear's painting";
    EXPECT_TRUE(g.onGame("scene2")->contains(holder()));
    // Leaving for another label ends the scene that held the shape, so the second visit has to
    // find the painting again through the animal.
    g.goTo("empty");
    g.goTo("sgame2");
    ASSERT_TRUE(holder());
    EXPECT_TRUE(g.onGame("scene2")->contains(holder())) << "the new build took it again";
}

TEST(PaintedAnimal, NextBeforeAnyStrokeHandsOnPartsWithEmptyShapes) {
    WorkshopRun w(4);
    w.cutAll();
    w.glueAll();
    w.tap(*w.scene().btnext);
    ASSERT_TRUE(w.untilLabel("sgame4", 60));
    auto animal = w.root->props().objectAs<MovieClip>("animal");
    // The animal handed on is the very box that was painted, not a copy of it.
    EXPECT_EQ(animal.get(), &w.scene_->boxb());
    auto body = requirePart<MovieClip>(*animal, "h6").props().objectAs<Shape>("sp");
    auto* holder = dynamic_cast<const TransferClip*>(body->parent());
    ASSERT_TRUE(holder) << "the bird of the scene holds its body's painting";
    // The holder must be the clip for the same part key, not just any transfer clip.
    EXPECT_STREQ(holder->row().key, "h6");
    EXPECT_EQ(body->width(), 0);
    std::vector<const TransferClip*> clips;
    transferClips(*w.onGame("scene4"), clips);
    int wings = 0;
    for (auto* clip : clips)
        if (clip->row().method == TransferRow::Method::Snapshot) {
            ++wings;
            EXPECT_EQ(clip->numChildren(), 2) << "no snapshot of an unpainted wing";
        }
    // Without this the loop above would also succeed when the scene holds no snapshot clip.
    EXPECT_GT(wings, 0);
}

}  // namespace
}  // namespace cz::test

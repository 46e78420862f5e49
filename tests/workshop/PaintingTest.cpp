// Painting on the real craft sets: a dot, which parts get a painting shape,
// page swipes and their wrap-round, the white button, and the hint, which is
// due once in a run until the child's first stroke.
#include <gtest/gtest.h>

#include "WorkshopRun.h"
#include "game/PartPath.h"
#include "workshop/Palette.h"

namespace cz::test {
namespace {

// Every test of this fixture starts on the bird with its parts cut and glued, so the painting is
// open and no stroke has been made yet.
struct Bird : ::testing::Test {
    WorkshopRun w{4};
    void SetUp() override {
        w.cutAll();
        w.glueAll();
    }
    MovieClip& button(MovieClip& page, const std::string& name) { return requirePart<MovieClip>(page, name); }
    // Gives null for a part that got no painting shape, such as dd, so use it on parts known to
    // have one.
    std::shared_ptr<Shape> sp(const std::string& part) { return w.slot(part).props().objectAs<Shape>("sp"); }
    // A press on a button of the page in view, a horizontal drag of `dx` and the release.
    void swipe(double dx, const std::string& on) {
        // The button must be on the page now in view, since requirePart looks it up there. The
        // press also picks that button's colour.
        Point from = w.centre(button(w.scene().painting().panel().nowbox(), on));
        w.drag(from, {from.x + dx, from.y}, 5);
        w.frames(1);
    }
};

TEST_F(Bird, APressAndReleaseLeaveADot100AcrossInThePressedPart) {
    w.tap(w.slot("h6"));
    Rect dot = sp("h6")->localBounds();
    EXPECT_NEAR(dot.width, 100, 1e-9);
    EXPECT_NEAR(dot.height, 100, 1e-9);
    EXPECT_EQ(sp("h6")->graphics().paths().front().stroke.paint.color, Color::fromRgb(Palette::START));
    // A part that was not pressed keeps its shape, still empty and so of width 0.
    EXPECT_EQ(sp("h1")->width(), 0);
}

TEST_F(Bird, EveryPartOfMoreThanOneChildGetsItsShapeMaskedByItsOutline) {
    for (auto& child : w.scene().boxb().children()) {
        auto& part = static_cast<MovieClip&>(*child);
        SCOPED_TRACE(part.name());
        auto shape = part.props().objectAs<Shape>("sp");
        if (part.name() == "dd") {  // the face, a single layer
            EXPECT_FALSE(shape);
            continue;
        }
        ASSERT_TRUE(shape);
        // Index 1 places the shape just above the part's bottom child and below the others.
        EXPECT_EQ(part.getChildAt(1), shape);
        EXPECT_EQ(shape->mask(), part.getChildByName("maskMc"));
    }
    w.tap(w.slot("dd"));
    EXPECT_EQ(sp("h6")->graphics().paths().size(), 1u) << "the face lets the brush through to the body";
}

TEST_F(Bird, ASwipeOfTwentyLeavesThePageShiftedAndOneMoreTurnsItRound) {
    const ColourPanel& panel = w.scene().painting().panel();
    MovieClip &box1 = *w.scene().box1, &box2 = *w.scene().box2;
    // A drag must be longer than 20 to turn the page, so exactly 20 only shifts it, and it stays
    // shifted after the release.
    swipe(20, "bt13");
    EXPECT_EQ(&panel.nowbox(), &box1);
    EXPECT_NEAR(box1.x(), 20, 1e-9);
    EXPECT_EQ(box2.currentFrame(), 4) << "the page before page 1 waits on the left";
    EXPECT_NEAR(box2.x(), 20 - Palette::PAGE_GAP, 1e-9);

    // The length of this drag decides, not where the page ends up: added to the 20 left from the
    // swipe before, -21 would give -1 and turn nothing.
    swipe(-21, "bt13");
    EXPECT_TRUE(panel.changing());
    w.ms(600);
    EXPECT_FALSE(panel.changing());
    EXPECT_EQ(&panel.nowbox(), &box2);
    EXPECT_EQ(box2.currentFrame(), 2);
    EXPECT_EQ(box2.x(), 0);
    EXPECT_EQ(box1.currentFrame(), 1) << "the page just left";
    EXPECT_EQ(w.scene().omc->x(), w.scene().dots.at(2)->x());

    // Each swipe has to start on a button of the page it leaves: bt27 is on page 2 and bt13 on
    // page 1. The second swipe goes back past page 1, and wrap(0) gives 4.
    swipe(21, "bt27");
    w.ms(600);
    swipe(21, "bt13");
    w.ms(600);
    EXPECT_EQ(panel.nowbox().currentFrame(), 4) << "before page 1 comes page 4";
    EXPECT_EQ(w.scene().omc->x(), w.scene().dots.at(4)->x());
    // The last press was on bt13, hence colour 3.
    EXPECT_EQ(w.scene().painting().brush().color, Palette::colorOf(3)) << "each press picked its button";
}

TEST_F(Bird, TheWhiteButtonPaintsWhiteWithoutSoundOrHighlight) {
    // Cutting and gluing may have clicked already, so the count is compared with this starting
    // value and not with zero.
    int clicks = w.plays("click", "games");
    w.tap(*w.scene().bt6);
    EXPECT_EQ(w.scene().painting().brush().mode, Brush::WHITE);
    EXPECT_EQ(w.scene().painting().brush().color, 0xFFFFFFu);
    // The marked button is still bt12, which it was before white was picked.
    EXPECT_EQ(w.scene().painting().panel().nowBt(), "bt12");
    EXPECT_EQ(w.plays("click", "games"), clicks);
}

TEST(Painting, TheHintIsDueInARunUntilTheFirstStroke) {
    WorkshopRun w(4);
    auto toPainting = [&] {
        w.cutAll();
        w.glueAll();
    };
    toPainting();
    // The pointer belongs to the present scene, so it has to be fetched again after each reopen().
    MovieClip* ts = &*w.scene().ts;
    EXPECT_TRUE(ts->visible());
    EXPECT_EQ(ts->currentFrame(), 1);
    // Picking a colour moves the clip on to frame 2 but is no stroke, so the hint is still due at
    // the next visit.
    w.tap(requirePart<MovieClip>(*w.scene().box1, "bt14"));
    EXPECT_EQ(ts->currentFrame(), 2) << "a colour was picked";

    w.reopen();  // left without a stroke: still due
    toPainting();
    ts = &*w.scene().ts;
    EXPECT_TRUE(ts->visible());
    w.tap(w.slot("h6"));
    EXPECT_FALSE(ts->visible());
    // The flag sits on the game and not on the workshop scene, which is why it outlasts reopen().
    // The default asked for here is true, so reading false proves that the stroke stored it.
    EXPECT_EQ(w.game().props().flag("isFirst", true), false);

    w.reopen();
    toPainting();
    EXPECT_FALSE(w.scene().ts->visible()) << "never again in this run";
}

}  // namespace
}  // namespace cz::test

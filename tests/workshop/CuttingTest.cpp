// Cutting on the real craft sets: the stroke that leaves the scissors, a
// guide of two pots, a finished part and the clearing and board change on
// the virtual clock, a set of one part, and presses on a second part.
#include <gtest/gtest.h>

#include "WorkshopRun.h"
#include "game/PartPath.h"

namespace cz::test {
namespace {

// The last argument of cutLine leaves the stroke running at pot 4, as the stroking() check
// confirms. The test then takes the pointer out of the scissors' bounds and back, to show that the
// end of the stroke is final until a new press.
TEST(Cutting, AStrokeLeavingTheScissorsEndsAndTheGripGoesOnFromThere) {
    WorkshopRun w(4);  // the bird: two parts of one line each
    w.choose(1);
    w.cutLine(2, 4, false);
    ASSERT_TRUE(w.scene().cutting().stroking());
    Point at = w.origin(*w.scene().toolMc);
    Point pot4 = w.origin(*w.guide().getChildAt(4));  // reached: the scissors are on it
    EXPECT_NEAR(at.x, pot4.x, 1e-6);
    EXPECT_NEAR(at.y, pot4.y, 1e-6);

    // 300 sideways puts the pointer outside the bounds at once, and the frame after it gives the
    // scene the chance to notice.
    w.move({at.x + 300, at.y});
    w.frames(1);
    EXPECT_FALSE(w.scene().cutting().stroking()) << "outside the scissors' bounds";
    // Coming back over the line, even right onto pot 5, must not take the scissors along, because
    // no press began a new stroke.
    w.move(w.origin(*w.guide().getChildAt(5)));
    w.frames(1);
    EXPECT_EQ(w.origin(*w.scene().toolMc).x, at.x) << "the scissors stay where the stroke ended";

    // The new stroke starts at pot 5 and not at pot 2, so the line can be finished only if the
    // progress made before the break was kept.
    w.cutLine(5);
    EXPECT_FALSE(w.scene().toolMc->visible()) << "the line is cut";
    EXPECT_TRUE(w.until([&] { return w.scene().cutting().finishPart().size() == 1; }, 30));
}

TEST(Cutting, AGuideOfTwoPotsIsOneSegment) {
    WorkshopRun w(4);
    // Child index and pot number agree in a guide, so keeping children 0 to 2 makes pot 2 the last
    // one. The guide is trimmed before the part is chosen.
    MovieClip& guide = requirePart<MovieClip>(w.part(1), "x1");
    while (guide.numChildren() > 3) guide.removeChildAt(3);
    w.choose(1);
    w.cutLine(2, 2);
    EXPECT_FALSE(w.scene().toolMc->visible()) << "passing pot 2 finishes the line";
    EXPECT_FALSE(requirePart<MovieClip>(w.part(1), "q1").visible());
    EXPECT_TRUE(w.until([&] { return w.scene().cutting().finishPart().size() == 1; }, 30));
}

TEST(Cutting, AFinishedPartSettlesAndTheLastClearsTheBoardASecondLater) {
    WorkshopRun w(4);
    w.choose(1);
    w.cutLine();
    w.ms(500);
    MovieClip& first = w.part(1);
    ASSERT_EQ(w.scene().cutting().finishPart().size(), 1u);
    EXPECT_EQ(w.plays("done3", "games"), 1);
    EXPECT_FALSE(requirePart<MovieClip>(first, "bg").visible());
    // Index 0 puts the finished part beneath the other children of the cut box.
    EXPECT_EQ(w.scene().cutbox().getChildIndex(&first), 0);
    EXPECT_TRUE(w.scene().dmov1->visible());
    EXPECT_TRUE(w.scene().dmov1->isPlaying());
    // An empty cutAim is what lets the next choose(2) take hold.
    EXPECT_FALSE(w.scene().cutting().cutAim()) << "the child chooses again";
    w.ms(1000);
    MovieClip& second = w.part(2);
    EXPECT_EQ(second.alpha(), 1);
    EXPECT_EQ(second.x(), second.props().number("px")) << "the part not yet cut is back home";
    EXPECT_EQ(first.scaleX(), 1);

    w.choose(2);
    w.cutLine();
    w.ms(500);
    // Clearing: the pieces fly off and the assembly pieces they release show.
    MovieClip& boxa = w.scene().boxa();
    EXPECT_TRUE(boxa.getChildAt(0)->visible());
    EXPECT_TRUE(boxa.getChildAt(1)->visible());
    for (auto& child : w.scene().children()) EXPECT_NE(child->symbolName(), "ZHI") << "no scrap falls any more";
    EXPECT_FALSE(w.scene().boxb().visible());
    // 500 ms have passed since the line was cut, so this look is at 1400 ms and the next at 1550
    // ms: the board has to change between the two.
    w.ms(900);
    EXPECT_FALSE(w.scene().boxb().visible()) << "the board waits a second";
    w.ms(150);
    EXPECT_TRUE(w.scene().boxb().visible());
    EXPECT_TRUE(w.scene().maker().getChildByName("cutbox"));
    // The old sheets stay in the maker while the new board is coming in, so both are present for a
    // while before the cut box goes.
    w.ms(1050);
    EXPECT_FALSE(w.scene().maker().getChildByName("cutbox")) << "the sheets are gone once the cup is in";
}

TEST(Cutting, ASetOfOnePartGoesFromItsLastLineStraightToClearing) {
    WorkshopRun w(2);  // the monkey: one sheet of three lines
    MovieClip& boxa = w.scene().boxa();
    // Read before anything is cut, because clearing moves the box and the check below measures the
    // shift of 500 from here.
    double y = boxa.y();
    w.choose(1);
    for (int line = 1; line <= 3; ++line) {
        w.cutLine();
        ASSERT_TRUE(w.until([&] { return w.scene().toolMc->visible() || !w.scene().cutting().cutAim(); }, 30));
    }
    EXPECT_EQ(w.scene().cutting().finishPart().size(), 1u);
    EXPECT_EQ(boxa.y(), y + 500);
    for (auto& piece : boxa.children()) EXPECT_TRUE(piece->visible());
    EXPECT_EQ(w.part(1).alpha(), 1);
    EXPECT_TRUE(w.until([&] { return !w.scene().maker().getChildByName("cutbox"); }, 90));
}

TEST(Cutting, APressOnAnotherPartWhileOneIsCutDoesNothing) {
    WorkshopRun w(1);
    w.choose(1);
    w.tap(w.part(2));
    w.frames(1);
    EXPECT_EQ(w.scene().cutting().cutAim().get(), &w.part(1));
    // The one click belongs to choose(1), so the press on the second part made no sound either.
    EXPECT_EQ(w.plays("click", "games"), 1);
    w.cutLine();
    ASSERT_TRUE(w.until([&] { return w.scene().toolMc->visible(); }, 30));
    w.cutLine();
    ASSERT_TRUE(w.until([&] { return w.scene().cutting().finishPart().size() == 1; }, 30));
    // Gives the first part time to settle before the second is pressed.
    w.frames(35);
    w.choose(2);
    EXPECT_EQ(w.scene().cutting().cutAim().get(), &w.part(2)) << "still pressable later";
}

TEST(Cutting, BackDuringTheSecondBeforeTheBoardChangesLeavesNothingRunning) {
    WorkshopRun w(4);
    w.cutPart(1);
    w.choose(2);
    w.cutLine();
    // 600 ms after the last line lies inside the wait, since the board is still unchanged 1400 ms
    // after it in the clearing test above.
    w.ms(600);
    w.tap(*w.scene().btback);
    ASSERT_TRUE(w.untilLabel("game1", 60));
    // Runs on after the label is reached, so that a timer left behind would have time to show
    // itself.
    w.frames(60);
    EXPECT_FALSE(w.scene_->boxb().visible()) << "the board never changed";
    EXPECT_TRUE(w.quiet());
}

}  // namespace
}  // namespace cz::test

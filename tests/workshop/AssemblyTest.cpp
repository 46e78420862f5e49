// Assembly on the real craft sets: which pieces are offered and which held
// back, their growing in, a drop that misses, mirroring over "b" slots, two
// pieces of one group, and back pressed in the second after the last piece.
#include <gtest/gtest.h>

#include "WorkshopRun.h"

namespace cz::test {
namespace {

TEST(Assembly, TheFirstHalfIsOfferedAndTheRestHeldBack) {
    const std::pair<int, int> sets[] = {{1, 4}, {3, 2}, {4, 1}};  // animal, pieces offered
    for (auto [animal, offered] : sets) {
        SCOPED_TRACE("Maker" + std::to_string(animal));
        WorkshopRun w(animal);
        w.cutAll();
        MovieClip& boxa = w.scene().boxa();
        EXPECT_EQ(w.scene().assembly().total(), boxa.numChildren());
        EXPECT_EQ(w.scene().assembly().hide(), offered);
        for (int i = 0; i < boxa.numChildren(); ++i) EXPECT_EQ(boxa.getChildAt(i)->scaleX(), i < offered ? 1 : 0) << i;
    }
}

struct Frog : ::testing::Test {
    WorkshopRun w{3};  // pieces a1 a3 offered, b1 b3 held back; slots h1a h1b h3a h3b
    void SetUp() override { w.cutAll(); }
    void dropOn(const std::string& piece, const std::string& slot) {
        w.drag(w.centre(w.piece(piece)), w.centre(w.slot(slot)));
        w.frames(20);
    }
};

TEST_F(Frog, TheHeldBackPiecesGrowInExactlyWhenTheLastOfferedIsGlued) {
    dropOn("a1", "h1a");
    EXPECT_TRUE(w.slot("h1a").props().flag("done"));
    EXPECT_EQ(w.slot("h1a").currentFrame(), 2);
    EXPECT_EQ(w.plays("done1", "games"), 1);
    EXPECT_EQ(w.piece("b1").scaleX(), 0);
    dropOn("a3", "h3a");
    EXPECT_EQ(w.piece("b1").scaleX(), 1);
    EXPECT_EQ(w.piece("b3").scaleY(), 1);
    EXPECT_EQ(w.piece("b3").x(), w.piece("b3").props().number("px"));
}

TEST_F(Frog, APieceDroppedOnNoOpenSlotGoesHomeAsItWas) {
    MovieClip& a1 = w.piece("a1");
    double px = a1.x(), py = a1.y();
    w.drag(w.centre(a1), {540, 1650});
    w.frames(20);
    EXPECT_EQ(a1.x(), px);
    EXPECT_EQ(a1.y(), py);
    EXPECT_EQ(a1.scaleX(), a1.props().number("initScalex"));

    dropOn("a1", "h1a");
    dropOn("a3", "h3a");
    MovieClip& b1 = w.piece("b1");
    w.drag(w.centre(b1), w.centre(w.slot("h1b")), 6);  // over the "b" slot: it turns mirrored
    w.frames(20);
    EXPECT_TRUE(w.slot("h1b").props().flag("done"));
    MovieClip& b3 = w.piece("b3");
    dropOn("b3", "h3a");  // done already: it goes home, to the scale stored before it was held back
    EXPECT_FALSE(w.slot("h3b").props().flag("done"));
    EXPECT_EQ(b3.x(), b3.props().number("px"));
    EXPECT_EQ(b3.scaleX(), b3.props().number("initScalex"));
    EXPECT_EQ(b3.scaleX(), 1);
}

TEST_F(Frog, APieceOverABSlotShowsMirroredAndTurnsBackOverAnASlot) {
    MovieClip& a1 = w.piece("a1");
    w.press(w.centre(a1));
    w.frames(1);
    w.move(w.centre(w.slot("h1b")));
    w.ms(600);
    EXPECT_EQ(a1.scaleX(), -1);
    Point over = w.centre(w.slot("h1b"));
    w.move({over.x + 2, over.y + 2});
    w.frames(1);
    EXPECT_FALSE(w.rt->tweens().isTweening(&a1)) << "staying over one slot starts no new turn";
    w.move(w.centre(w.slot("h1a")));
    w.ms(600);
    EXPECT_EQ(a1.scaleX(), 1);
    w.release(w.centre(w.slot("h1a")));
    w.frames(20);
    EXPECT_TRUE(w.slot("h1a").props().flag("done"));
}

TEST_F(Frog, TwoPiecesOfOneGroupTakeWhicheverSlotIsLeft) {
    dropOn("a1", "h1b");
    EXPECT_TRUE(w.slot("h1b").props().flag("done")) << "the first takes the slot it is dropped on";
    dropOn("a3", "h3a");
    MovieClip& b1 = w.piece("b1");
    dropOn("b1", "h1b");
    EXPECT_EQ(b1.alpha(), 1) << "the other slot is done";
    dropOn("b1", "h1a");
    EXPECT_TRUE(w.slot("h1a").props().flag("done"));
}

TEST(Assembly, BackWithinTheSecondAfterTheLastPieceLeavesWithoutPainting) {
    WorkshopRun w(4);
    w.cutAll();
    w.drag(w.centre(w.piece("a1")), w.centre(w.slot("h1")));
    w.frames(20);
    w.drag(w.centre(w.piece("a2")), w.centre(w.slot("h2")));
    w.ms(500);
    w.tap(*w.scene().btback);
    ASSERT_TRUE(w.untilLabel("game1", 60));
    w.ms(1000);
    EXPECT_FALSE(w.scene_->painting().tusebox);
    EXPECT_FALSE(w.scene_->cbox->visible());
    EXPECT_TRUE(w.quiet());
}

}  // namespace
}  // namespace cz::test

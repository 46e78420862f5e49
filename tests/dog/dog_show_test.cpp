/*
 * Plays the rules on a bare DogShow, with no scene around it. Each act runs popNext, tap and
 * trickOver in that order, and trickOver returns true once the winning trick is done.
 */
#include <gtest/gtest.h>

#include "scenes/dog/DogShow.h"

namespace cz {
namespace {

TEST(DogShow, ButtonsComeInTurnAndTheSixthTrickWins) {
    DogShow show;
    std::vector<int> order;
    for (int act = 1; act <= DogShow::TRICKS_TO_WIN; ++act) {
        order.push_back(show.popNext());
        ASSERT_TRUE(show.tap());
        EXPECT_EQ(show.trickOver(), act == DogShow::TRICKS_TO_WIN) << "act " << act;
    }
    // Five buttons serve six tricks, so the sixth act wraps round to button 1.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 1}));
    EXPECT_EQ(show.pcount(), 6);
}

TEST(DogShow, TapsCountOnlyWhileTheActsButtonWaits) {
    DogShow show;
    // The first intro: bt1 is on screen, but it has not come up yet.
    EXPECT_FALSE(show.tap());
    EXPECT_FALSE(show.hintDue());
    show.popNext();
    EXPECT_TRUE(show.hintDue());
    EXPECT_TRUE(show.tap());
    EXPECT_TRUE(show.hasEvent());
    EXPECT_FALSE(show.tap()) << "during the trick";
    EXPECT_FALSE(show.hintDue());
    // This call also ends the trick, so the refused taps before and after it test two different
    // states.
    EXPECT_FALSE(show.trickOver());
    EXPECT_EQ(show.pcount(), 1);
    EXPECT_FALSE(show.tap()) << "during the next intro";
    EXPECT_FALSE(show.hintDue());
    show.popNext();
    EXPECT_TRUE(show.tap());
}

TEST(DogShow, TrickOfAButtonIsTheThirdCharacterOfItsName) {
    // A trick of 0 means none: the third character is missing (bt), no digit (btback) or outside 1
    // to 5.
    struct Case {
        const char* name;
        int trick;
    } cases[] = {{"bt1", 1}, {"bt5", 5}, {"bt6", 0}, {"bt0", 0}, {"bt", 0}, {"btback", 0}};
    for (auto& c : cases) EXPECT_EQ(DogShow::trickOfButton(c.name), c.trick) << c.name;
}

}  // namespace
}  // namespace cz

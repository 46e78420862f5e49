// The carousel on the real library: where it opens, what a release does at
// each distance, the wrap-round and the marker's hops, and that a choice or
// the back button leaves it for good.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "shell/CarouselScreen.h"
#include "tests/support/GameRun.h"

namespace cz::test {
namespace {

constexpr double kCardX = 540, kCardY = 870;  // the front card's centre, in design units
constexpr int kScreenChange = 40;             // frames a change of screen under the veil may take

// Reaches into the carousel's clips by their names. `clip` refers to the object `held` owns, so
// `held` has to be declared first.
struct CarouselView {
    explicit CarouselView(GameRun& g) : held(shown(g)), clip(*held) {}
    // Throws because gtest's ASSERT macros cannot be used in a function that returns a value;
    // gtest reports the exception as a failure of the running test.
    static std::shared_ptr<CarouselScreen> shown(GameRun& g) {
        auto c = g.game().getChild<CarouselScreen>("carousel");
        if (!c) throw std::runtime_error("the game clip shows no carousel");
        return c;
    }
    std::shared_ptr<CarouselScreen> held;  // alive after the screen is left
    CarouselScreen& clip;
    MovieClip& card(int n) const {
        return *clip.getChild<MovieClip>("box")->getChild<MovieClip>("bt" + std::to_string(n));
    }
    double dotX(int n) const { return clip.getChildByName("oo" + std::to_string(n))->x(); }
    MovieClip& marker() const { return *clip.getChild<MovieClip>("potmc"); }
    MovieClip& hop() const { return *marker().getChild<MovieClip>("con"); }
};

// The game at the carousel, as a visit with root `doid` (0: none yet) opens it.
void openCarousel(GameRun& g, int doid = 0) {
    // With 0 the property stays absent, which the tests that check has("doid") depend on.
    if (doid) g.root->props().set("doid", doid);
    g.goTo("game1");
}

// Settled: `front` at x 0 with its neighbours beside it, the rest hidden, the marker on its dot.
void expectSettledOn(const CarouselView& v, int front) {
    EXPECT_EQ(v.clip.cid(), front);
    // Card numbers run from 1 to 6 and wrap. For front 6, next is 6 % 6 + 1 = 1 and prev is 10 % 6
    // + 1 = 5; for front 1, prev is 5 % 6 + 1 = 6.
    int next = front % 6 + 1, prev = (front + 4) % 6 + 1;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("card " + std::to_string(n));
        bool shown = n == front || n == next || n == prev;
        EXPECT_EQ(v.card(n).visible(), shown);
        // The x of a hidden card is left open; only the front card and its two neighbours have a
        // fixed place.
        if (shown) {
            EXPECT_DOUBLE_EQ(v.card(n).x(), n == front ? 0 : n == next ? 1350 : -1350);
        }
    }
    EXPECT_DOUBLE_EQ(v.marker().x(), v.dotX(front));
}

// Without a stored choice the carousel opens on card 1.
TEST(Carousel, OpensOnTheLastChosenAnimal) {
    for (int doid : {0, 4, 6}) {
        SCOPED_TRACE("doid " + std::to_string(doid));
        FittedGame g;
        openCarousel(g, doid);
        expectSettledOn(CarouselView(g), doid ? doid : 1);
    }
}

TEST(Carousel, BackButtonSitsTenUnitsInsideTheVisibleLeftEdge) {
    for (auto [w, h] : {std::pair{1080, 1920}, {1536, 2048}, {1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        FittedGame g(w, h);
        openCarousel(g);
        Rect b = CarouselView(g).clip.getChildByName("btback")->stageBounds();
        // The expected edge is in screen pixels: design units scale by the height over 1920, so 10
        // units are 10 pixels at 1920 and about 10.7 at 2048, whatever the width.
        EXPECT_NEAR(b.x, 10 * h / 1920.0, 0.5);
    }
}

TEST(Carousel, ReleaseDistanceDecidesBetweenChoosingSettlingAndChanging) {
    struct Case {
        double dx;
        int front;
        bool chosen;
    };
    // Both sides of each threshold, in both directions. Under 20 units the release chooses the
    // card, from 20 to 100 it slides back, and beyond 100 the card changes: leftwards to the next
    // one, 2, and rightwards round to 6.
    for (Case c : {Case{19, 1, true},
                   {-19, 1, true},
                   {20, 1, false},
                   {-20, 1, false},
                   {100, 1, false},
                   {-100, 1, false},
                   {-101, 2, false},
                   {101, 6, false}}) {
        SCOPED_TRACE("dx " + std::to_string(c.dx));
        FittedGame g;
        openCarousel(g);
        CarouselView v(g);
        g.drag(kCardX, kCardY, c.dx);
        g.frames(20);
        if (c.chosen) {
            EXPECT_EQ(g.root->props().number("doid"), 1);
            EXPECT_TRUE(g.untilLabel("game2", kScreenChange));
            // The checks below are for a carousel that is still open.
            continue;
        }
        EXPECT_FALSE(g.root->props().has("doid"));
        EXPECT_EQ(g.game().currentLabel(), "game1");
        expectSettledOn(v, c.front);
    }
}

TEST(Carousel, WrappingRoundMovesTheMarkerAtOnce) {
    struct Case {
        int start;
        double dx;
        int front;
    };
    // Between the first and last dot there is no hop. The marker is already on the new dot right
    // after the drag, while the cards still need the frames below to settle.
    for (Case c : {Case{6, -150, 1}, {1, 150, 6}}) {
        SCOPED_TRACE("from " + std::to_string(c.start));
        FittedGame g;
        openCarousel(g, c.start);
        CarouselView v(g);
        g.drag(kCardX, kCardY, c.dx);
        EXPECT_DOUBLE_EQ(v.marker().x(), v.dotX(c.front));
        EXPECT_FALSE(v.hop().isPlaying());
        g.frames(20);
        expectSettledOn(v, c.front);
    }
}

TEST(Carousel, MarkerHopsToTheDotOfTheNewCard) {
    struct Case {
        int start;
        double dx;
        int hopFrame, front;
    };
    // The marker's frame picks the hop's direction: 1 towards the next dot, 2 towards the one
    // before.
    for (Case c : {Case{1, -150, 1, 2}, {3, 150, 2, 2}}) {
        SCOPED_TRACE("from " + std::to_string(c.start));
        FittedGame g;
        openCarousel(g, c.start);
        CarouselView v(g);
        g.drag(kCardX, kCardY, c.dx);
        EXPECT_EQ(v.marker().currentFrame(), c.hopFrame);
        EXPECT_TRUE(v.hop().isPlaying());
        // While the hop plays, the marker itself stays on the old dot. Its x changes to the new
        // dot by the time the hop is back, stopped, on its first frame.
        EXPECT_DOUBLE_EQ(v.marker().x(), v.dotX(c.start));
        g.frames(21);
        EXPECT_EQ(v.hop().currentFrame(), 1);
        EXPECT_FALSE(v.hop().isPlaying());
        expectSettledOn(v, c.front);
    }
}

TEST(Carousel, TwoQuickSwipesEndOnTheCardFinallyInFront) {
    // The first swipe brings card 2 to the front, so a second one the same way ends on 3 and one
    // the other way returns to 1.
    for (auto [second, front] : {std::pair{-150.0, 3}, {150.0, 1}}) {
        SCOPED_TRACE("second swipe " + std::to_string(second));
        FittedGame g;
        openCarousel(g);
        CarouselView v(g);
        g.drag(kCardX, kCardY, -150);
        g.frames(2);  // the first slide and hop are still running
        g.drag(kCardX, kCardY, second);
        // The first hop has landed on oo2, and the next one leaves from there.
        EXPECT_DOUBLE_EQ(v.marker().x(), v.dotX(2));
        g.frames(30);
        expectSettledOn(v, front);
    }
}

// A press during a slide must stop it, and the cards must then follow the finger without a jump.
TEST(Carousel, ADragDuringASlideTakesTheCardsFromWhereTheyAre) {
    FittedGame g;
    openCarousel(g);
    CarouselView v(g);
    g.drag(kCardX, kCardY, -150);
    g.frames(3);
    g.press(kCardX, kCardY);
    // Taken after the press, as the place from which the drag counts.
    double x = v.card(2).x();
    ASSERT_GT(x, 0);  // still on its way in
    g.move(kCardX - 60, kCardY);
    g.frames(3);
    // The card has moved by just the 60 units of the finger in spite of the three frames, so the
    // slide no longer pulls it. Its neighbours keep their distance of 1350.
    EXPECT_DOUBLE_EQ(v.card(2).x(), x - 60);
    EXPECT_DOUBLE_EQ(v.card(3).x(), x - 60 + 1350);
    EXPECT_DOUBLE_EQ(v.card(1).x(), x - 60 - 1350);
}

TEST(Carousel, ChoosingACardStoresItAndOpensTheWorkshopWithItsMusic) {
    FittedGame g;
    openCarousel(g);
    CarouselView v(g);
    // Two swipes, each left to settle, go from card 1 to card 3, so the stored number cannot be a
    // default.
    for (int i = 0; i < 2; ++i) {
        g.drag(kCardX, kCardY, -150);
        g.frames(20);
    }
    ASSERT_EQ(v.clip.cid(), 3);
    // Counted beforehand, so that only the choice's own click is measured.
    int clicks = g.plays("click", "games");
    g.drag(kCardX, kCardY, 0, 1);
    EXPECT_EQ(g.plays("click", "games"), clicks + 1);
    EXPECT_EQ(g.root->props().number("doid"), 3);
    EXPECT_EQ(g.plays("bgm2", "bg"), 0);  // the music changes under the closed veil
    ASSERT_TRUE(g.untilLabel("game2", kScreenChange));
    EXPECT_EQ(g.plays("bgm2", "bg"), 1);
    EXPECT_FALSE(g.game().getChildByName("btset")->visible());
}

TEST(Carousel, TakesNoInputOnceAnAnimalIsChosen) {
    FittedGame g;
    openCarousel(g);
    CarouselView v(g);
    g.drag(kCardX, kCardY, 0, 1);
    g.frames(2);  // the veil is closing
    // Either input would have an effect on an open carousel: the swipe would change the card, and
    // the button would click and lead to the title. The card number and the single click, that of
    // the choice, show that both were ignored.
    g.drag(kCardX, kCardY, -150, 2);
    g.tap(*v.clip.getChildByName("btback"));
    EXPECT_EQ(v.clip.cid(), 1);
    EXPECT_EQ(g.plays("click", "games"), 1);
    EXPECT_TRUE(g.untilLabel("game2", kScreenChange));
    // Further frames after the change, in case an input took effect late and led away from the
    // workshop.
    g.frames(30);
    EXPECT_EQ(g.game().currentLabel(), "game2");
    EXPECT_EQ(g.root->props().number("doid"), 1);
}

TEST(Carousel, BackButtonReturnsToTheTitleWithoutChoosing) {
    FittedGame g;
    openCarousel(g);
    g.tap(*CarouselView(g).clip.getChildByName("btback"));
    EXPECT_EQ(g.plays("click", "games"), 1) << "the button's own sound";
    EXPECT_TRUE(g.untilLabel("start", kScreenChange));
    EXPECT_FALSE(g.root->props().has("doid"));
}

}  // namespace
}  // namespace cz::test

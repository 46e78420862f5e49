// The frog's scene on the real library: the tongue reaching a tap and its
// three catching frames, insects launched and flying, meals and the weather,
// the win and the way back with a catch in flight.
#include <gtest/gtest.h>

#include <optional>

#include "scenes/frog/FrogScene.h"
#include "shell/WinPopup.h"
#include "tests/support/GameRun.h"
#include "tests/support/Leaving.h"
#include "tests/support/PaintedCup.h"
#include "tests/support/PlayAgain.h"

namespace cz::test {
namespace {

// Every part of the frog painted.
struct Painted {};

// Drives one frog scene inside a running game for the tests below. The constructors call enter(),
// which moves the game to "sgame3" and keeps a pointer to the scene it finds there. The helpers
// look clips up by name on every call, so after another enter() they act on the new scene. A shot
// is built up as tapAt(), untilOut(), onTip(), and feed() chains these and waits for the meal. The
// painting is made from g.root, so it is declared after g and destroyed before it.
struct Pond {
    FittedGame g;
    std::optional<PaintedAnimal> painting;
    std::shared_ptr<FrogScene> scene;

    explicit Pond(int width = 1080, int height = 1920) : g(width, height) { enter(); }
    // The five parts are painted before enter(), so that the painting is already there when the
    // scene is entered.
    explicit Pond(Painted) {
        painting.emplace(*g.root, std::initializer_list<const char*>{"hst", "h1a", "h1b", "h3a", "h3b"});
        enter();
    }
    void enter() {
        g.goTo("sgame3");
        scene = g.onGame<FrogScene>("scene3");
        // The helpers dereference scene unchecked, so a failed entry ends the test here with a
        // message.
        if (!scene) throw std::runtime_error("no frog scene at sgame3");
    }
    MovieClip& clip(const std::string& name) const { return *scene->getChild<MovieClip>(name); }
    MovieClip& insect(int n) const { return clip("t" + std::to_string(n)); }
    MovieClip& she() const { return clip("she"); }
    DisplayObject& tip() const { return *she().getChildByName("rect"); }
    int state(int n) const { return int(insect(n).props().number("state")); }
    WinPopup& popup() const { return *g.onGame<WinPopup>("winMc"); }

    // One frame runs while the finger is down, so the game is already a frame further when this
    // returns. Tests that count frames after a tap have to allow for it.
    void tapAt(double x, double y) {
        g.press(x, y);
        g.frames(1);
        g.release(x, y);
    }
    ::testing::AssertionResult untilOut() {
        return g.until([&] { return scene->tongueCycle().catches(); }, 60);
    }
    // An insect of `kind` put on the tongue's tip, flying, as if it had flown there.
    void onTip(int n, int kind) {
        // The kind doubles as the frame number of the insect's clip. With speedx at 0 the insect
        // stays where it is put.
        MovieClip& t = insect(n);
        t.gotoAndStop(kind);
        t.setVisible(true);
        t.props().set("state", int(FrogScene::FLYING));
        t.props().set("speedx", 0);
        // The tip sits inside the turned and stretched tongue while the insect is placed in the
        // scene's coordinates, hence the way through global ones. The result holds for the
        // tongue's position at this moment, so call this once the tongue is where the test wants
        // it.
        Point at = scene->globalToLocal(tip().localToGlobal({0, 0}));
        t.setPosition(at.x, at.y);
    }
    // A shot at an empty spot that catches insect n of `kind`, up to its meal.
    ::testing::AssertionResult feed(int n, int kind) {
        // The count is compared with its value before the shot, so feed() can be repeated in one
        // scene. It returns at the meal itself, which lets callers look at a fade that has barely
        // begun.
        int before = scene->eaten();
        tapAt(540, 700);
        if (auto out = untilOut(); !out) return out;
        onTip(n, kind);
        return g.until([&] { return scene->eaten() == before + 1; }, 60);
    }
    // No insect comes out on its own.
    void holdInsects() {
        // CAUGHT is neither FREE nor FLYING, so none of the four is waiting to be launched.
        // onTip() later sets a chosen one back to FLYING.
        for (int n = 1; n <= 4; ++n) insect(n).props().set("state", int(FrogScene::CAUGHT));
    }
};

TEST(FrogScene, TheFrogWearsItsPaintedPartsAllThroughItsBreathing) {
    Pond p(Painted{});
    MovieClip& wa = p.clip("wa");
    const std::pair<const char*, const char*> parts[] = {
        {"hst", "身体_411"}, {"h1a", "元件68_415"}, {"h1b", "元件69_413"}, {"h3a", "腿1_407"}, {"h3b", "腿2_409"}};
    // Gives null unless the wrapper exists and holds exactly one child, so a doubled or missing
    // part fails the test too.
    auto clipOf = [&](const char* key) {
        auto wrapper = wa.getChild<Container>(key);
        return wrapper && wrapper->numChildren() == 1 ? wrapper->getChildAt(0) : nullptr;
    };
    std::vector<DisplayObjectPtr> first;
    for (auto [key, clip] : parts) {
        first.push_back(clipOf(key));
        ASSERT_TRUE(first.back()) << key;
        EXPECT_EQ(first.back()->symbolName(), clip);
    }
    // The same transfer clips all through the loop, so the painting is taken once.
    for (int frame = 0; frame < 2 * wa.totalFrames(); ++frame) {
        p.g.frames(1);
        // Pointers are compared rather than symbol names, because a clip rebuilt when the loop
        // starts over would have the same name. Two full loops make sure that this restart is
        // passed.
        for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(clipOf(parts[i].first), first[i]) << "frame " << frame;
        ASSERT_TRUE(wearsAll(wa, *p.painting)) << "frame " << frame;
    }
}

TEST(FrogScene, TheTongueTurnsAndStretchesSoItsTipEndsOnTheTap) {
    // The three sizes have different proportions, 0.5625, 0.75 and about 0.46 wide to high, so the
    // aim is also tested where the game has to be fitted to the screen.
    for (auto [width, height] : {std::pair{1080, 1920}, {1536, 2048}, {1080, 2340}}) {
        for (Point tap : {Point{540, 300}, Point{150, 900}, Point{960, 1200}, Point{700, 1600}}) {
            Pond p(width, height);
            p.holdInsects();
            // Measured before the shot, while the tongue is not yet stretched. The point (0,
            // -length) is then the tip in the tongue's own coordinates, and localToGlobal() below
            // adds the stretch and the turn.
            double length = p.she().height();
            p.tapAt(tap.x, tap.y);
            EXPECT_GE(p.clip("wa").getChild<MovieClip>("kou")->currentFrame(), 2);
            ASSERT_TRUE(p.untilOut());
            Point end = p.she().localToGlobal({0, -length});
            Point want = p.g.game().localToGlobal(tap);
            EXPECT_NEAR(end.x, want.x, 1e-6) << width << "x" << height << " tap " << tap.x << "," << tap.y;
            EXPECT_NEAR(end.y, want.y, 1e-6) << width << "x" << height << " tap " << tap.x << "," << tap.y;
        }
    }
}

TEST(FrogScene, TheTongueCatchesDuringThreeFramesAndTakesNoTapUntilBack) {
    // Each round needs a fresh pond because a shot catches one insect at most. For frame 3, two
    // frames pass, the insect is put on the tip and the third frame catches it. For frame 4, three
    // have passed and the next one starts the tongue back, so the insect flies on.
    for (int frame = 1; frame <= 4; ++frame) {
        Pond p;
        p.holdInsects();
        p.tapAt(540, 700);
        ASSERT_TRUE(p.untilOut());
        p.g.frames(frame - 1);
        p.onTip(1, 1);
        p.g.frames(1);
        EXPECT_EQ(p.state(1), frame <= 3 ? FrogScene::CAUGHT : FrogScene::FLYING) << "ready frame " << frame;
    }
    Pond p;
    p.holdInsects();
    p.tapAt(540, 700);
    p.g.frames(5);
    p.tapAt(200, 400);  // while the tongue shoots: ignored
    // The "wa" sound stands for the number of accepted taps: it stays at 1 after the ignored tap
    // and reaches 2 once the tongue is no longer busy.
    EXPECT_EQ(p.g.plays("wa", "games"), 1);
    ASSERT_TRUE(p.untilOut());
    ASSERT_TRUE(p.g.until([&] { return !p.scene->tongueCycle().busy(); }, 60));
    p.tapAt(200, 400);
    EXPECT_EQ(p.g.plays("wa", "games"), 2);
}

TEST(FrogScene, OneShotCatchesOneInsectAndAGrowingTongueNone) {
    Pond p;
    p.holdInsects();
    p.tapAt(540, 700);
    p.g.frames(3);
    p.onTip(1, 1);
    p.g.frames(1);
    EXPECT_EQ(p.state(1), FrogScene::FLYING);  // the tongue is still on its way out
    ASSERT_TRUE(p.untilOut());
    // Both insects lie on the tip in the same frame, so the shot has to choose. The lower number
    // is caught and the other keeps flying.
    p.onTip(2, 1);
    p.onTip(3, 1);
    p.g.frames(1);
    EXPECT_EQ(p.state(2), FrogScene::CAUGHT);
    EXPECT_EQ(p.state(3), FrogScene::FLYING);
}

TEST(FrogScene, AnInsectASecondAtMostAndNeverMoreThanFour) {
    Pond p;
    std::vector<double> launches;
    std::vector<bool> flying(5, false);
    for (int f = 0; f < 30 * 20; ++f) {
        p.g.frames(1);
        int now = 0;
        for (int n = 1; n <= 4; ++n) {
            bool up = p.state(n) == FrogScene::FLYING;
            // A launch is the change from not flying to flying, so an insect seen in many frames
            // is counted once. Index 0 of flying is unused.
            if (up && !flying[size_t(n)]) launches.push_back(p.g.rt->clock().now());
            flying[size_t(n)] = up;
            now += up;
            if (up) {  // inside the top third of the visible area, 100 down
                double y = p.insect(n).y();
                EXPECT_GE(y, 100);
                // The highest draw stays just below this: 100 + 0.999 * 640 = 739.36, against a
                // limit of 740.
                EXPECT_LE(y, 100 + 1920.0 / 3);
            }
        }
        ASSERT_LE(now, 4);
    }
    // Without enough launches the check of the gaps below would pass with little or nothing to
    // compare.
    ASSERT_GE(launches.size(), 8u);
    for (size_t i = 1; i < launches.size(); ++i) EXPECT_GE(launches[i] - launches[i - 1], FrogScene::LAUNCH_MS - 1e-6);
}

TEST(FrogScene, AnotherKindFadesItsBackgroundInAndTheSameKindChangesNothing) {
    Pond p;
    p.holdInsects();
    MovieClip& bg1 = p.clip("bg1");
    MovieClip& bg2 = p.clip("bg2");
    EXPECT_EQ(p.scene->getChildIndex(&bg1), p.scene->getChildIndex(&bg2) + 1);
    ASSERT_TRUE(p.feed(1, 3));
    EXPECT_EQ(p.scene->currentDay(), 3);
    EXPECT_EQ(&p.scene->nowBackground(), &bg2);
    EXPECT_GT(p.scene->getChildIndex(&bg2), p.scene->getChildIndex(&bg1));
    EXPECT_EQ(bg2.currentFrame(), 3);
    EXPECT_LT(bg2.alpha(), 0.1);
    // Which of the two croaks plays is drawn at random, so their plays are added up.
    EXPECT_EQ(p.g.plays("frog1", "warn") + p.g.plays("frog2", "warn"), 1);
    p.g.ms(FrogScene::FADE_SECONDS * 1000 + 50);
    EXPECT_EQ(bg2.alpha(), 1);

    ASSERT_TRUE(p.feed(1, 3));  // the same kind: nothing but the count
    EXPECT_EQ(&p.scene->nowBackground(), &bg2);
    EXPECT_EQ(p.g.plays("frog1", "warn") + p.g.plays("frog2", "warn"), 1);
    EXPECT_EQ(p.scene->eaten(), 2);

    // Entering the scene has already played the rain, so the count is taken relative to this
    // point.
    int rains = p.g.plays("rain", "warn");
    ASSERT_TRUE(p.feed(1, 1));  // back to the rain: the croak, then the rain in its place
    EXPECT_EQ(&p.scene->nowBackground(), &bg1);
    EXPECT_EQ(bg1.currentFrame(), 1);
    EXPECT_EQ(p.g.plays("rain", "warn"), rains + 1);
    EXPECT_EQ(p.g.plays("frog1", "warn") + p.g.plays("frog2", "warn"), 2);
}

TEST(FrogScene, TheEighteenthInsectWinsAtOnce) {
    Pond p;
    p.holdInsects();
    // Insect and kind run 2, 3, 4, 1 and round again, so the kind changes with every meal and the
    // backgrounds keep swapping on the way to the win.
    for (int meal = 1; meal < FrogScene::WIN_COUNT; ++meal) ASSERT_TRUE(p.feed(1 + meal % 4, 1 + meal % 4)) << meal;
    EXPECT_TRUE(p.clip("btback").visible());
    p.insect(1).props().set("state", int(FrogScene::FLYING));  // one still flying when the frog wins
    p.insect(1).props().set("speedx", 7);
    p.insect(1).setVisible(true);
    ASSERT_TRUE(p.feed(2, 2));
    EXPECT_FALSE(p.clip("btback").visible());
    double x = p.insect(1).x();
    p.g.frames(10);
    EXPECT_EQ(p.insect(1).x(), x);  // it stops where it is
    p.tapAt(540, 700);
    p.g.frames(30);
    EXPECT_FALSE(p.she().visible() && p.she().scaleX() > 0.5);  // the tongue no longer shoots
    // Taken while the frog is still a child of the scene. For the popup it moves into "amc", where
    // a lookup on the scene would no longer find it.
    auto wa = p.scene->getChild<MovieClip>("wa");
    ASSERT_TRUE(p.g.until([&] { return p.popup().visible(); }, 90));
    EXPECT_EQ(wa->parent()->name(), "amc");
    EXPECT_EQ(wa->scaleX(), FrogScene::WIN_SCALE);
}

TEST(FrogScene, ThePopupShowsThePaintedFrogAndPlayAgainStartsAFreshPondInTheSamePainting) {
    Pond p(Painted{});
    p.holdInsects();
    for (int meal = 1; meal <= FrogScene::WIN_COUNT; ++meal) ASSERT_TRUE(p.feed(1 + meal % 4, 1 + meal % 4)) << meal;
    // The last meal is of kind 1 + 18 % 4 = 3, so finding day 1 after playing again shows that the
    // state was really reset.
    ASSERT_NE(p.scene->currentDay(), 1);
    auto wa = p.scene->getChild<MovieClip>("wa");
    ASSERT_TRUE(p.g.until([&] { return p.popup().visible(); }, 90));
    EXPECT_EQ(wa->parent()->name(), "amc");
    EXPECT_TRUE(wearsAll(*wa, *p.painting)) << "in the popup";
    // Holding the old scene keeps its address in use, so the comparison after enter() cannot be
    // fooled by a new scene built in the same place.
    auto old = p.scene;
    int rains = p.g.plays("rain", "warn");
    ASSERT_TRUE(playAgain(p.g));
    p.enter();
    ASSERT_NE(p.scene, old);
    EXPECT_TRUE(wearsAll(p.clip("wa"), *p.painting)) << "after play again";
    EXPECT_EQ(p.g.plays("rain", "warn"), rains + 1);
    EXPECT_EQ(p.scene->eaten(), 0);
    EXPECT_EQ(p.scene->currentDay(), 1);
    EXPECT_EQ(&p.scene->nowBackground(), &p.clip("bg1"));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(p.state(n), FrogScene::FREE) << n;
    EXPECT_TRUE(p.clip("btback").visible());
    p.holdInsects();
    ASSERT_TRUE(p.feed(2, 2));
    EXPECT_EQ(p.scene->eaten(), 1);
}

TEST(FrogScene, TheBackButtonsTapShootsNoTongue) {
    Pond p;
    p.g.tap(p.clip("btback"));
    // The button lies in the scene, where a tap would otherwise shoot, so neither the shot's sound
    // nor the tongue may appear.
    EXPECT_EQ(p.g.plays("wa", "games"), 0);
    EXPECT_FALSE(p.clip("she").visible());
    EXPECT_TRUE(p.g.untilLabel("game1", 60));
}

TEST(FrogScene, BackWithACatchInFlightEatsNothingAndLeavesNothingRunning) {
    Pond p;
    p.holdInsects();
    for (int meal = 1; meal < FrogScene::WIN_COUNT; ++meal) ASSERT_TRUE(p.feed(1, 1 + meal % 4)) << meal;
    p.tapAt(540, 700);
    ASSERT_TRUE(p.untilOut());
    p.onTip(2, 2);
    p.g.frames(1);
    ASSERT_EQ(p.state(2), FrogScene::CAUGHT);  // on its way to the mouth: the 18th
    Leaving leaving(p.scene);
    p.g.tap(p.clip("btback"));
    ASSERT_TRUE(p.g.untilLabel("game1"));
    // Long enough for the caught insect to reach the mouth if anything still carried it. The count
    // must stay at 17 and the popup hidden.
    p.g.frames(60);
    EXPECT_EQ(p.scene->eaten(), FrogScene::WIN_COUNT - 1);
    EXPECT_FALSE(p.popup().visible());
    EXPECT_TRUE(leaving.nothingLive());
    EXPECT_EQ(p.g.plays("bgm1", "bg"), 1);
}

}  // namespace
}  // namespace cz::test

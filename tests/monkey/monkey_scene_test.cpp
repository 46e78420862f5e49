// The monkey scene on the real library: its set-up, the jump and its height,
// landings and the rocks they add, fruits on the head, walking on and off a
// rock, sliding rocks, the fall timer, the ground, the banana rock's win, the
// way back and a replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/display/Sprite.h"
#include "game/ScreenEdges.h"
#include "scenes/monkey/MonkeyScene.h"
#include "shell/WinPopup.h"
#include "tests/support/BackToCarousel.h"
#include "tests/support/GameRun.h"
#include "tests/support/PaintedCup.h"
#include "tests/support/PlayAgain.h"
#include "tests/support/SymbolCount.h"

namespace cz::test {
namespace {

// Each rock draws its kind (1 + r rounded), its x and then its fruit's x (a
// still rock) or its sliding step (a sliding one). These draws put every rock
// in the middle of a 1080-wide screen:
const std::vector<double> kStillWithFruit = {0.49, 0.5, 0.5};  // still, the fruit in the middle
const std::vector<double> kStillBare = {0.49, 0.5, 0};         // still, the fruit at the rock's left end
const std::vector<double> kSliding = {0.5, 0.5, 0.5};          // sliding, 5.5 a frame

// Every part of the monkey painted.
struct Painted {};

struct Monkey {
    explicit Monkey(std::vector<double> draws = kStillWithFruit, int width = 1080, int height = 1920)
        : g(drawing(std::move(draws), width, height)) {
        enter();
    }
    Monkey(Painted, std::vector<double> draws) : g(drawing(std::move(draws))) {
        painting.emplace(*g.root, std::initializer_list<const char*>{"hst", "h1", "h2a", "h2b"});
        enter();
    }
    void enter() {
        g.goTo("sgame2");
        scene = g.onGame<MonkeyScene>("scene2");
        if (!scene) throw std::runtime_error("no monkey scene at sgame2");
        hou = scene->getChild<MovieClip>("hou");
        g.frames(1);
    }

    FittedGame g;
    std::optional<PaintedAnimal> painting;
    std::shared_ptr<MonkeyScene> scene;
    std::shared_ptr<MovieClip> hou;

    MovieClip& bg() const { return *scene->getChild<MovieClip>("bg"); }
    Sprite& layer() const { return scene->rockLayer(); }
    MovieClip& slot(int n) const {
        return *hou->getChild<MovieClip>("ding")->getChild<MovieClip>("ty" + std::to_string(n));
    }
    WinPopup& popup() const { return *g.onGame<WinPopup>("winMc"); }
    double py() const { return hou->props().number("py"); }
    int slotsShown() const {
        int n = 0;
        for (int i = 1; i <= 6; ++i) n += slot(i).visible();
        return n;
    }

    // Presses the monkey and lets go: the jump starts at the release.
    void tapMonkey() {
        Point p = g.game().globalToLocal(hou->localToGlobal({0, 0}));
        g.press(p.x, p.y);
        g.frames(1);
        g.release(p.x, p.y);
    }
    // A jump, until it has landed on a rock or the ground and settled there.
    ::testing::AssertionResult jumpAndLand() {
        tapMonkey();
        if (!scene->flying()) return ::testing::AssertionFailure() << "the monkey did not jump";
        auto landed = g.until([&] { return !scene->flying(); }, 300);
        g.frames(45);
        return landed;
    }
    // Jumps from rock to rock until it stands on the 29th, under the banana rock.
    void climbBelowTheTop() {
        auto onTheLastButOne = [&] {
            const auto& rocks = scene->nowrocks();
            return rocks.size() >= 29 && scene->nowban() == rocks[28];
        };
        for (int jump = 0; jump < 40 && !onTheLastButOne(); ++jump) ASSERT_TRUE(jumpAndLand()) << "jump " << jump;
        ASSERT_TRUE(onTheLastButOne());
    }
    // And on to the top, winning.
    void climbToTheTop() {
        climbBelowTheTop();
        tapMonkey();
        ASSERT_TRUE(g.until([&] { return !scene->flying(); }, 300));
    }
    // Walks by pressing the background at (x, 300) for `frames` frames.
    void walkToward(double x, int frames) {
        g.press(x, 300);
        g.frames(frames);
        g.release(x, 300);
    }
};

TEST(MonkeyScene, SetsUpThreeRocksAndHidesTheHeadSlots) {
    Monkey m(kSliding);
    ASSERT_EQ(m.scene->ceng(), 3);
    const auto& rocks = m.scene->nowrocks();
    ASSERT_EQ(rocks.size(), 3u);
    // The first rock is always a still one, whatever was drawn.
    EXPECT_EQ(rocks[0]->kind(), Rock::STILL);
    EXPECT_TRUE(rocks[0]->guo());
    EXPECT_EQ(rocks[1]->kind(), Rock::SLIDING);
    EXPECT_DOUBLE_EQ(rocks[1]->speedx(), 3 + 5 * 0.5);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(rocks[size_t(i)]->y(), 1500 - 800 * i);
    EXPECT_EQ(m.slotsShown(), 0);
    EXPECT_EQ(m.hou->currentLabel(), "hold");
    EXPECT_TRUE(m.hou->isPlaying());
    EXPECT_DOUBLE_EQ(m.py(), 1518);
    // The rock layer takes no input and lies under the monkey.
    EXPECT_FALSE(m.layer().mouseEnabled());
    EXPECT_FALSE(m.layer().mouseChildren());
    EXPECT_EQ(m.scene->getChildIndex(m.hou.get()), m.scene->numChildren() - 1);
    EXPECT_EQ(m.scene->getChildIndex(&m.layer()), m.scene->numChildren() - 2);
}

TEST(MonkeyScene, TheMonkeyWearsEachPaintedPartOnceAndKeepsItsClipsThroughItsPoses) {
    Monkey m(Painted{}, kStillWithFruit);
    const char* always[] = {"猴子纸杯复制_594", "猴子毛复制_597"};
    const char* ears[] = {"猴子耳朵左复制_592", "猴子耳朵右复制_590"};
    const char* nearEars[] = {"m9209_677", "m9342_679"};  // the popup's pose, seen closer
    auto clipsOf = [&] {
        std::vector<const DisplayObject*> clips;
        std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
            if (o.symbolName().rfind("猴子", 0) == 0) clips.push_back(&o);
            if (auto* c = dynamic_cast<const Container*>(&o))
                for (auto& k : c->children()) walk(*k);
        };
        walk(*m.hou);
        return clips;
    };
    // The labelled poses (the play) keep the same clips: the painting is taken once.
    auto first = clipsOf();
    ASSERT_EQ(first.size(), 4u);
    for (int f = m.hou->totalFrames(); f >= 1; --f) {
        m.hou->gotoAndStop(f);
        auto seen = symbolsBelow(*m.hou);
        for (const char* part : always) ASSERT_EQ(seen[part], 1) << "frame " << f << ": " << part;
        for (const char* part : ears) ASSERT_EQ(seen[part], f == 1 ? 0 : 1) << "frame " << f << ": " << part;
        for (const char* part : nearEars) ASSERT_EQ(seen[part], f == 1 ? 1 : 0) << "frame " << f << ": " << part;
        ASSERT_TRUE(wearsAll(*m.hou, *m.painting)) << "frame " << f;
        if (f > 1) {
            ASSERT_EQ(clipsOf(), first) << "frame " << f;
        }
    }
}

TEST(MonkeyScene, RocksStay300InFromTheVisibleEdgesOfEveryScreen) {
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2340}, {1536, 2048}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Monkey left({0.49, 0, 0.5}, w, h), right({0.49, 0.9999, 0.5}, w, h);
        double l = visibleLeft(*left.scene), r = visibleRight(*left.scene);
        EXPECT_NEAR(left.scene->nowrocks()[0]->x(), l + 300, 1e-6);
        EXPECT_NEAR(right.scene->nowrocks()[0]->x(), r - 300, 0.1);
        DisplayObject& back = *left.scene->getChildByName("btback");
        EXPECT_NEAR(back.x(), l + back.width() / 2 + 10, 1e-9);
    }
}

TEST(MonkeyScene, AJumpRises1035AndLandsOnTheRockItMeets) {
    Monkey m;
    m.tapMonkey();
    EXPECT_EQ(m.g.plays("click", "games"), 1);
    EXPECT_TRUE(m.scene->flying());
    EXPECT_EQ(m.hou->currentLabel(), "big_jump");
    // The monkey keeps its place on the screen; the world comes down.
    m.g.frames(44);
    EXPECT_DOUBLE_EQ(m.layer().y(), 1035 - 1);
    EXPECT_DOUBLE_EQ(m.hou->y(), m.py());
    // Rising, the climb passed 800 and added a rock.
    EXPECT_EQ(m.scene->ceng(), 4);
    // At the top the second rock's surface is 86 above the monkey's feet: it lands.
    m.g.frames(1);
    EXPECT_FALSE(m.scene->flying());
    EXPECT_EQ(m.scene->nowban(), m.scene->nowrocks()[1]);
    EXPECT_EQ(m.hou->currentLabel(), "drop");
    EXPECT_EQ(m.g.plays("hou1", "games"), 1);
    EXPECT_EQ(m.scene->ceng(), 5);
    // Its fruit, right under the monkey, goes on the head.
    EXPECT_FALSE(m.scene->nowrocks()[1]->guo());
    EXPECT_EQ(m.scene->dingCount(), 1);
    EXPECT_TRUE(m.slot(1).visible());
    // Rock and monkey dip together and settle with the rock 300 under the monkey's resting place.
    m.g.frames(45);
    EXPECT_DOUBLE_EQ(m.hou->y(), m.py());
    EXPECT_NEAR(m.layer().y() + m.scene->nowrocks()[1]->y(), m.py() + 300, 1e-6);
    EXPECT_EQ(m.hou->currentLabel(), "hold");
}

TEST(MonkeyScene, PressesOnTheMonkeyInTheAirAreIgnored) {
    Monkey m;
    m.tapMonkey();
    m.g.frames(10);
    double vyBefore = m.layer().y();
    m.tapMonkey();
    m.g.frames(1);
    EXPECT_EQ(m.g.plays("click", "games"), 1);
    EXPECT_GT(m.layer().y(), vyBefore);
}

// A jump leaves the rock: a finger on the background at once steers the rising
// monkey and does not count as walking off the rock's edge, which would stop
// the jump where it is.
TEST(MonkeyScene, SteeringAtOnceAfterAJumpFromARockKeepsTheJump) {
    Monkey m;
    ASSERT_TRUE(m.jumpAndLand());
    ASSERT_EQ(m.scene->nowban(), m.scene->nowrocks()[1]);
    double x0 = m.hou->x(), rise = m.layer().y();
    m.tapMonkey();
    m.g.press(x0 + 300, 300);
    m.g.frames(10);
    EXPECT_TRUE(m.scene->flying());
    EXPECT_DOUBLE_EQ(m.hou->x(), x0 + 200);
    // Ten frames of the jump: 45 + 44 + ... + 36.
    EXPECT_DOUBLE_EQ(m.layer().y() - rise, 405);
    m.g.release(x0 + 300, 300);
    ASSERT_TRUE(m.g.until([&] { return !m.scene->flying(); }, 300));
    EXPECT_EQ(m.scene->nowban(), m.scene->nowrocks()[2]);
}

TEST(MonkeyScene, FruitsStackOnTheHeadUntilItIsFull) {
    Monkey m(kStillWithFruit);
    std::vector<int> kinds;
    for (int jump = 1; jump <= 8; ++jump) {
        ASSERT_TRUE(m.jumpAndLand());
        ASSERT_TRUE(m.scene->nowban()) << "jump " << jump;
        ASSERT_EQ(m.scene->dingCount(), jump);
        if (jump <= 6) kinds.push_back(m.slot(jump).currentFrame());
    }
    EXPECT_EQ(m.slotsShown(), 6);
    // From the ground the first jump reaches the second rock. The three rocks
    // of the set-up carry kinds 1, 2, 3, and the kinds start again at 1 after them.
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 1, 2, 3, 4}));
}

TEST(MonkeyScene, TheThirtiethRockIsTheBananaRockAndLandingOnItWins) {
    Monkey m(kStillBare);
    m.climbBelowTheTop();
    m.tapMonkey();
    ASSERT_TRUE(m.g.until([&] { return !m.scene->flying(); }, 300));
    const auto& rocks = m.scene->nowrocks();
    ASSERT_EQ(rocks.size(), 30u);
    EXPECT_EQ(rocks.back()->kind(), Rock::TOP);
    EXPECT_FALSE(rocks.back()->bana.get()->visible());
    EXPECT_EQ(m.scene->dingCount(), 1);
    // The banana on the head, in the middle and a little higher.
    MovieClip& banana = m.slot(1);
    EXPECT_TRUE(banana.visible());
    EXPECT_EQ(banana.currentFrame(), MonkeyScene::BANANA_FRAME);
    EXPECT_DOUBLE_EQ(banana.x(), 0);
    EXPECT_DOUBLE_EQ(banana.y(), -10);
    EXPECT_EQ(m.hou->currentFrame(), 1);
    EXPECT_FALSE(m.hou->isPlaying());
    EXPECT_FALSE(m.scene->getChildByName("btback")->visible());
    // No more jumps; 1 s later the popup's effect, 2 s after that the monkey in the popup.
    m.tapMonkey();
    EXPECT_FALSE(m.scene->flying());
    auto effect = m.g.game().getChildByName("donemov");
    m.g.frames(25);
    EXPECT_FALSE(effect->visible());
    ASSERT_TRUE(m.g.until([&] { return effect->visible(); }, 20));
    ASSERT_TRUE(m.g.until([&] { return m.popup().visible(); }, 70));
    EXPECT_EQ(m.hou->parent()->name(), "amc");
    EXPECT_DOUBLE_EQ(m.hou->scaleX(), 1);
}

// On the widest screen the rocks lie up to 840 apart; these draws put them in
// turn at the left and the right end of their range. A child who jumps and
// holds a finger over the next rock until the monkey lands climbs to the banana.
TEST(MonkeyScene, SteeringTowardEachNextRockReachesTheBananaOnTheWidestScreen) {
    Monkey m({0.49, 0, 0.5, 0.49, 0.9999, 0.5}, 1536, 2048);
    const auto& rocks = m.scene->nowrocks();
    ASSERT_NEAR(std::abs(rocks[1]->x() - rocks[0]->x()), 840, 0.1);
    auto won = [&] { return rocks.size() == 30 && !rocks.back()->bana.get()->visible(); };
    for (int jump = 0; jump < 30 && !won(); ++jump) {
        auto on = std::find(rocks.begin(), rocks.end(), m.scene->nowban());
        size_t next = on == rocks.end() ? 0 : size_t(on - rocks.begin()) + 1;
        ASSERT_LT(next, rocks.size()) << "jump " << jump;
        m.tapMonkey();
        Point finger = m.g.game().globalToLocal(rocks[next]->localToGlobal({0, 0}));
        m.g.press(finger.x, 300);
        ASSERT_TRUE(m.g.until([&] { return !m.scene->flying(); }, 300)) << "jump " << jump;
        m.g.release(finger.x, 300);
        ASSERT_EQ(m.scene->nowban() ? m.scene->nowban() : rocks.back(), rocks[next]) << "jump " << jump;
        m.g.frames(45);
    }
    EXPECT_TRUE(won());
    EXPECT_TRUE(m.g.until([&] { return m.popup().visible(); }, 120));
}

TEST(MonkeyScene, WalkingGoesTowardThePressUntilWithin20OrLetGo) {
    Monkey m;
    double x0 = m.hou->x();
    // Within 20 of the finger it stops.
    m.g.press(x0 + 90, 300);
    m.g.frames(10);
    EXPECT_DOUBLE_EQ(m.hou->x(), x0 + 80);
    m.g.release(x0 + 90, 300);
    // The direction is fixed at the press: moving the finger across does not turn it.
    m.g.press(x0 + 300, 300);
    m.g.frames(3);
    m.g.move(x0 - 200, 300);
    m.g.frames(3);
    EXPECT_DOUBLE_EQ(m.hou->x(), x0 + 80 + 120);
    // Letting go anywhere stops it.
    m.g.release(x0 - 200, 300);
    m.g.frames(3);
    EXPECT_DOUBLE_EQ(m.hou->x(), x0 + 200);
    // The visible edge holds it back.
    m.walkToward(1070, 60);
    EXPECT_NEAR(m.hou->x(), visibleRight(*m.scene) - m.hou->width() / 2, 25);
}

TEST(MonkeyScene, WalkingOffARockFallsFromRestAndTheLongFallCries) {
    Monkey m(kStillBare);
    ASSERT_TRUE(m.jumpAndLand());
    auto rock = m.scene->nowban();
    ASSERT_TRUE(rock);
    // Walks right: still on the rock while within 230 of its middle.
    m.g.press(1070, 300);
    ASSERT_TRUE(m.g.until([&] { return m.scene->flying(); }, 30));
    Point onRock = rock->globalToLocal(m.hou->localToGlobal({0, 0}));
    EXPECT_GE(onRock.x, 230);
    EXPECT_LT(onRock.x, 230 + 20);
    // From rest, and not back onto the rock it has just walked off.
    double y0 = m.layer().y();
    m.g.frames(1);
    EXPECT_DOUBLE_EQ(m.layer().y(), y0 - 1);
    m.g.frames(1);
    EXPECT_DOUBLE_EQ(m.layer().y(), y0 - 3);
    EXPECT_TRUE(m.scene->flying());
    EXPECT_EQ(m.g.plays("hou1", "games"), 1);
    // Steered past every rock's reach: 1.2 s into the fall the cry starts and
    // reaching the ground stops it.
    m.g.frames(8);
    m.g.release(1070, 300);
    ASSERT_TRUE(m.g.until([&] { return m.g.plays("hou2", "warn") == 1; }, 40));
    ASSERT_TRUE(m.g.until([&] { return !m.scene->flying(); }, 60));
    EXPECT_DOUBLE_EQ(m.bg().y(), MonkeyScene::GROUND);
    EXPECT_EQ(m.scene->checkTime(), -2);
    EXPECT_FALSE(m.scene->nowban());
    EXPECT_EQ(m.hou->currentLabel(), "hold");
}

TEST(MonkeyScene, TheGroundPutsTheWorldBackAndKeepsTheRocks) {
    Monkey m(kStillBare);
    ASSERT_TRUE(m.jumpAndLand());
    int rocks = m.scene->ceng();
    m.walkToward(1070, 30);  // off the rock and past every rock's reach
    ASSERT_TRUE(m.g.until([&] { return !m.scene->flying() && m.bg().y() == MonkeyScene::GROUND; }, 120));
    EXPECT_NE(m.layer().y(), 0);
    m.g.frames(31);
    EXPECT_DOUBLE_EQ(m.layer().y(), 0);
    EXPECT_DOUBLE_EQ(m.hou->y(), m.py());
    EXPECT_EQ(m.scene->ceng(), rocks);
    // A landing on a rock stops the cry of the fall before it.
    m.walkToward(540, 30);
    ASSERT_TRUE(m.jumpAndLand());
    EXPECT_TRUE(m.scene->nowban());
}

TEST(MonkeyScene, AJumpWhileTheWorldSettlesOnTheGroundClimbsAsFromRest) {
    Monkey m(kStillBare);
    ASSERT_TRUE(m.jumpAndLand());
    m.walkToward(1070, 30);
    ASSERT_TRUE(m.g.until([&] { return !m.scene->flying() && m.bg().y() == MonkeyScene::GROUND; }, 120));
    m.g.frames(3);
    ASSERT_NE(m.layer().y(), 0);  // still settling
    // The rocks follow the whole rise, as in a jump taken at rest.
    m.tapMonkey();
    m.g.frames(44);
    EXPECT_DOUBLE_EQ(m.layer().y(), 1035 - 1);
    EXPECT_DOUBLE_EQ(m.bg().y(), MonkeyScene::GROUND + 1035 - 1);
}

TEST(MonkeyScene, SlidingRocksCarryTheMonkeyAndIgnoreWalking) {
    Monkey m(kSliding);
    ASSERT_TRUE(m.jumpAndLand());
    auto rock = m.scene->nowban();
    ASSERT_TRUE(rock);
    ASSERT_EQ(rock->kind(), Rock::SLIDING);
    double offset = m.hou->x() - rock->x();
    double x = m.hou->x();
    m.walkToward(100, 10);  // ignored while it stands on a sliding rock
    EXPECT_NE(m.hou->x(), x);
    EXPECT_DOUBLE_EQ(m.hou->x() - rock->x(), offset);
    // In the air, a press on the background steers.
    m.tapMonkey();
    m.g.frames(2);
    double inAir = m.hou->x();
    m.g.press(inAir - 400, 300);
    m.g.frames(3);
    EXPECT_DOUBLE_EQ(m.hou->x(), inAir - 60);
    m.g.release(inAir - 400, 300);
}

TEST(MonkeyScene, BackLeavesNothingOfTheClimbRunningAndNoPopupComes) {
    struct Case {
        const char* when;
        std::function<void(Monkey&)> reach;
    };
    const Case cases[] = {
        {"in the air",
         [](Monkey& m) {
             m.tapMonkey();
             m.g.frames(20);
         }},
        {"while landing on a rock",
         [](Monkey& m) {
             m.tapMonkey();
             m.g.until([&] { return !m.scene->flying(); }, 100);
             m.g.frames(5);
         }},
        {"while the world settles on the ground",
         [](Monkey& m) {
             m.jumpAndLand();
             m.walkToward(1070, 30);
             m.g.until([&] { return !m.scene->flying(); }, 120);
         }},
        {"while walking",
         [](Monkey& m) {
             m.g.press(900, 300);
             m.g.frames(3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Monkey m(kStillBare);
        c.reach(m);
        EXPECT_TRUE(backToCarousel(m.g, m.scene));
        EXPECT_EQ(m.g.plays("bgm1", "bg"), 1);
    }
}

TEST(MonkeyScene, ThePopupShowsThePaintedMonkeyAndPlayAgainStartsAFreshClimbInTheSamePainting) {
    Monkey m(Painted{}, kStillBare);
    m.climbToTheTop();
    ASSERT_TRUE(m.g.until([&] { return m.popup().visible(); }, 150));
    EXPECT_EQ(m.hou->parent()->name(), "amc");
    EXPECT_EQ(m.hou->currentFrame(), 1);
    EXPECT_TRUE(wearsAll(*m.hou, *m.painting)) << "in the popup";
    auto old = m.scene;
    ASSERT_TRUE(playAgain(m.g));
    m.enter();
    ASSERT_NE(m.scene, old);
    EXPECT_TRUE(wearsAll(*m.hou, *m.painting)) << "after play again";
    EXPECT_EQ(m.scene->ceng(), 3);
    EXPECT_EQ(m.scene->dingCount(), 0);
    EXPECT_EQ(m.slotsShown(), 0);
    EXPECT_DOUBLE_EQ(m.bg().y(), MonkeyScene::GROUND);
    EXPECT_TRUE(m.scene->getChildByName("btback")->visible());
    EXPECT_TRUE(m.jumpAndLand());
    EXPECT_TRUE(wearsAll(*m.hou, *m.painting)) << "after a jump";
}

}  // namespace
}  // namespace cz::test

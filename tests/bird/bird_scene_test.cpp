// The bird's scene on the real library: the first second, a meal from the tap
// to the end of its surprise with every tap in between ignored, the walk to
// the food and the beak meeting it, the landscape's ends, floating food, the
// ice, regrowth, and ten meals winning.
#include <gtest/gtest.h>

#include <optional>

#include "engine/time/Random.h"
#include "scenes/bird/BirdScene.h"
#include "shell/WinPopup.h"
#include "tests/support/GameRun.h"
#include "tests/support/Leaving.h"
#include "tests/support/PaintedCup.h"
#include "tests/support/PlayAgain.h"
#include "tests/support/SymbolCount.h"

namespace cz::test {
namespace {

constexpr int kMealFrames = 30 * 15;  // walking up, eating, going home and the longest surprise

// The bird's body and crest painted, which its clips move, and its wing, which they copy.
struct Painted {};

struct Meadow {
    FittedGame g;
    std::optional<PaintedAnimal> painting;
    std::shared_ptr<BirdScene> scene;

    explicit Meadow(std::unique_ptr<Random> random = std::make_unique<SeededRandom>(7), int width = 1080,
                    int height = 1920)
        : g(withRandom(std::move(random), width, height)) {
        enter();
    }
    explicit Meadow(Painted) : g(withRandom(std::make_unique<SeededRandom>(7))) {
        painting.emplace(*g.root, std::initializer_list<const char*>{"h6", "h1"});
        paintPart(*painting->cup, "h2");
        enter();
    }
    void enter() {
        g.goTo("sgame4");
        scene = g.onGame<BirdScene>("scene4");
        if (!scene) throw std::runtime_error("no bird scene at sgame4");
    }
    MovieClip& bg() const { return *scene->getChild<MovieClip>("bg"); }
    MovieClip& food(const std::string& name) const { return *bg().getChild<MovieClip>(name); }
    MovieClip& niao() const { return *scene->getChild<MovieClip>("niao"); }
    MovieClip& con() const { return *niao().getChild<MovieClip>("con"); }
    MovieClip& mv() const { return *con().getChild<MovieClip>("mv"); }
    WinPopup& popup() const { return *g.onGame<WinPopup>("winMc"); }
    // The centre of an object in the scene's coordinates.
    Point centre(const DisplayObject& o) const {
        Rect r = o.getBounds(scene.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A press and release on an object's centre.
    void tapOn(const DisplayObject& o) { g.tap(o); }
    // A tap on the grass, `dx` right of the bird's home.
    void tapGrass(double dx) {
        Point at = scene->localToGlobal({-698 + dx, 280});
        g.rt->stage().pointerDown(at.x, at.y);
        g.frames(1);
        g.rt->stage().pointerUp(at.x, at.y);
    }
    int clicks() const { return g.plays("click", "games"); }
    ::testing::AssertionResult untilPose(const std::string& label, int frames = kMealFrames) {
        return g.until([&] { return con().currentLabel() == label; }, frames);
    }
    // Until the meal of the chosen food is over and the bird walks on.
    ::testing::AssertionResult untilFed(int meals) {
        return g.until([&] { return scene->meals() == meals; }, kMealFrames);
    }
    // A tap on the grown food nearest the bird, not under it, which is made of `kind`.
    ::testing::AssertionResult choose(int kind) {
        MovieClip* nearest = nullptr;
        auto away = [&](MovieClip& item) { return std::abs(centre(item).x - niao().x()); };
        for (int n = 1; n <= 27; ++n) {
            MovieClip& item = food("bt" + std::to_string(n));
            bool free = item.scaleX() == 1 && away(item) > 160;
            if (free && (!nearest || away(item) < away(*nearest))) nearest = &item;
        }
        nearest->gotoAndStop(kind);
        tapOn(*nearest);
        if (scene->target() == nearest) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << nearest->name() << " not taken";
    }
    // A meal of the nearest food, to the end of its surprise.
    ::testing::AssertionResult feed(int kind) {
        int before = scene->meals();
        if (auto chosen = choose(kind); !chosen) return chosen;
        return untilFed(before + 1);
    }
};

// Whether every wing clip below `bird` shows a copy of the painted wing, naming those that do not.
::testing::AssertionResult wingsCopied(const DisplayObject& bird) {
    int wings = 0;
    for (const char* clip : {"鸟翅膀_311", "元件83_369"})
        for (const Container* wing : objectsOf(bird, clip)) {
            ++wings;
            if (!showsCopy(*wing)) return ::testing::AssertionFailure() << clip << " shows no copy";
        }
    if (wings == 0) return ::testing::AssertionFailure() << "no wing";
    return ::testing::AssertionSuccess();
}

TEST(BirdScene, EveryPoseWearsThePaintedBodyCrestAndWings) {
    Meadow m(Painted{});
    for (const char* pose :
         {"walk", "hold", "turn", "eat", "eat2", "baozha", "freeze", "rocket", "round", "paopao", "walk"}) {
        m.con().gotoAndStop(pose);
        auto seen = symbolsBelow(m.mv());
        for (const char* clip : {"鸟纸身体_306", "鸟鬃毛_313", "鸟翅膀_311", "元件83_369"})
            EXPECT_EQ(seen[clip], 1) << pose << ": " << clip;
        EXPECT_TRUE(wearsAll(m.mv(), *m.painting)) << pose;
        EXPECT_TRUE(wingsCopied(m.mv())) << pose;
    }
    m.con().gotoAndStop(1);
    EXPECT_EQ(symbolsBelow(m.mv())["鸟纸身体_306"], 1);
}

TEST(BirdScene, TheFirstSecondTakesAFoodTapButNoWalkingAndNoGroundTap) {
    Meadow m;
    m.tapGrass(300);
    EXPECT_EQ(m.clicks(), 0);
    m.tapOn(m.food("bt5"));
    EXPECT_EQ(m.clicks(), 1);
    EXPECT_EQ(m.scene->target(), &m.food("bt5"));
    m.g.ms(BirdScene::FIRST_WALK_MS - 100);
    EXPECT_EQ(m.bg().x(), 0);
    m.g.ms(200);
    EXPECT_LT(m.bg().x(), 0);  // walking right: the meadow moves left
}

TEST(BirdScene, EveryTapIsIgnoredFromTheChoiceOfFoodToTheEndOfItsSurprise) {
    Meadow m;
    m.g.ms(BirdScene::FIRST_WALK_MS);
    MovieClip& chosen = m.food("bt5");
    chosen.gotoAndStop(1);
    m.tapOn(chosen);
    int clicks = m.clicks();
    std::vector<std::string> poses;
    while (m.scene->meals() == 0) {
        if (poses.empty() || poses.back() != m.con().currentLabel()) poses.push_back(m.con().currentLabel());
        m.tapOn(m.food("bt16"));
        m.tapOn(m.food("piao2"));
        m.tapGrass(-250);
        ASSERT_TRUE(m.scene->target() == &chosen || m.scene->meals() == 1);
        ASSERT_LT(poses.size(), 8u);
    }
    EXPECT_EQ(m.clicks(), clicks);
    EXPECT_EQ(poses, (std::vector<std::string>{"walk", "hold", "eat", "baozha"}));
    EXPECT_EQ(m.con().currentLabel(), "walk");
    EXPECT_EQ(m.scene->target(), nullptr);
    m.tapOn(m.food("bt16"));
    EXPECT_EQ(m.scene->target(), &m.food("bt16"));
}

TEST(BirdScene, TheBirdStopsTwoHundredFromItsFoodAndBendsUntilTheBeakMeetsIt) {
    Meadow m;
    m.g.ms(BirdScene::FIRST_WALK_MS);
    MovieClip& item = m.food("bt16");
    m.tapOn(item);
    ASSERT_TRUE(m.untilPose("hold"));
    EXPECT_NEAR(m.centre(item).x - m.niao().x(), BirdWalk::REACH, 1e-9);
    auto zui = m.mv().getChildByName("zui");
    ASSERT_TRUE(zui);
    Point beak = m.bg().globalToLocal(zui->localToGlobal({0, 0}));
    double bent = m.niao().y() + item.y() - beak.y;  // where the bird's y must end for the beak to meet the food
    EXPECT_NE(m.niao().y(), bent);
    ASSERT_TRUE(m.untilPose("eat", int(BirdScene::BEND_SECONDS * 30) + 2));
    EXPECT_NEAR(m.niao().y(), bent, 1e-9);
    ASSERT_TRUE(m.g.until([&] { return !item.visible(); }, 30));  // gone on "hit"
    // Home again before the surprise.
    ASSERT_TRUE(m.g.until([&] { return m.con().currentLabel() != "eat"; }, kMealFrames));
    EXPECT_NEAR(m.niao().x(), -698, 1e-9);
    EXPECT_NEAR(m.niao().y(), -15.4, 1e-9);
}

TEST(BirdScene, AtEitherEndOfTheMeadowTheBirdTurnsAndWalksBack) {
    Meadow m;
    m.g.ms(BirdScene::FIRST_WALK_MS);
    m.tapGrass(300);
    ASSERT_TRUE(m.untilPose("turn", 30 * 20));
    // Turned where one more step would bare the screen's right edge.
    Rect grass = m.bg().getChildByName("rect")->getBounds(m.scene.get());
    double right = m.scene->globalToLocal({double(m.g.rt->stage().stageWidth()), 0}).x;
    EXPECT_GE(grass.right(), right);
    EXPECT_LT(grass.right() - BirdWalk::STEP, right);
    double turnedAt = m.bg().x();
    ASSERT_TRUE(m.untilPose("walk", 30));
    EXPECT_EQ(m.niao().scaleX(), -1);
    m.g.frames(20);
    EXPECT_GT(m.bg().x(), turnedAt);                                          // on the way back
    ASSERT_TRUE(m.g.until([&] { return m.niao().scaleX() == 1; }, 30 * 40));  // and round again at the other end
    grass = m.bg().getChildByName("rect")->getBounds(m.scene.get());
    EXPECT_LE(grass.x, m.scene->globalToLocal({0, 0}).x);
}

TEST(BirdScene, WhereTheMeadowEndsBeforeTheFoodTheBirdWalksOnToIt) {
    // On a 4 : 5 screen the meadow can scroll no further while the outermost
    // food is still out of reach: the bird walks on itself, eats and goes home.
    struct Case {
        const char* food;
        double towardIt;
    } cases[] = {{"bt27", 300}, {"bt1", -300}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.food);
        Meadow m(std::make_unique<SeededRandom>(7), 1600, 2000);
        m.g.ms(BirdScene::FIRST_WALK_MS);
        m.tapGrass(c.towardIt);
        ASSERT_TRUE(m.g.until([&] { return m.bg().x() != 0; }, 60));
        ASSERT_TRUE(m.untilPose("turn", 30 * 20));  // at the meadow's end
        double end = m.bg().x();
        ASSERT_TRUE(m.untilPose("walk", 30));  // and on the way back
        MovieClip& item = m.food(c.food);
        item.gotoAndStop(1);
        m.tapOn(item);
        ASSERT_EQ(m.scene->target(), &item);
        ASSERT_TRUE(m.untilPose("hold", 30 * 10));
        EXPECT_EQ(m.bg().x(), end);
        EXPECT_NEAR(std::abs(m.centre(item).x - m.niao().x()), BirdWalk::REACH, 1e-9);
        ASSERT_TRUE(m.untilFed(1));
        EXPECT_NEAR(m.niao().x(), -698, 1e-9);
    }
}

TEST(BirdScene, FloatingFoodIsAlwaysFollowedByTheRocket) {
    for (int frame : {1, 2, 5}) {
        Meadow m;
        m.g.ms(BirdScene::FIRST_WALK_MS);
        MovieClip& sweet = m.food("piao2");
        sweet.gotoAndStop(frame);
        m.tapOn(sweet);  // left of the bird: it turns first
        EXPECT_EQ(m.scene->target(), &sweet);
        EXPECT_FALSE(sweet.isPlaying());
        ASSERT_TRUE(m.untilPose("eat2"));
        ASSERT_TRUE(m.g.until([&] { return m.con().currentLabel() != "eat2"; }, kMealFrames));
        EXPECT_EQ(m.con().currentLabel(), "rocket") << "drift frame " << frame;
    }
}

TEST(BirdScene, AFloatingTapAheadOfTheStandingBirdWalksItWithoutATarget) {
    Meadow m;
    m.g.ms(BirdScene::FIRST_WALK_MS);
    MovieClip& sweet = m.food("piao2");
    m.niao().setX(m.centre(sweet).x - 400);  // the sweet ahead of the bird
    m.tapOn(sweet);
    EXPECT_EQ(m.scene->target(), nullptr);
    EXPECT_EQ(m.clicks(), 2);  // the sweet's, then the ground's
    EXPECT_EQ(m.con().currentLabel(), "walk");
}

TEST(BirdScene, TheFifthFoodStartsAsKindOneAndTheOthersAsDrawn) {
    Meadow m(std::make_unique<SequenceRandom>(std::vector<double>{0.99}));
    for (int n = 1; n <= 27; ++n)
        EXPECT_EQ(m.food("bt" + std::to_string(n)).currentFrame(), n == 5 ? 1 : 5) << "bt" << n;
}

TEST(BirdScene, EatenFoodGrowsBackInFiveSecondsAsANewKindAndTakesNoTapsMeanwhile) {
    Meadow m(std::make_unique<SequenceRandom>(std::vector<double>{0.3}));  // every new kind is 2
    m.g.ms(BirdScene::FIRST_WALK_MS);
    MovieClip& item = m.food("bt5");
    item.gotoAndStop(4);
    m.tapOn(item);
    ASSERT_TRUE(m.untilFed(1));
    EXPECT_TRUE(item.visible());
    EXPECT_EQ(item.scaleX(), 0);
    EXPECT_EQ(item.currentFrame(), 2);
    m.g.ms(BirdScene::REGROW_SECONDS * 1000 - 200);
    m.tapOn(item);
    EXPECT_EQ(m.scene->target(), nullptr);
    m.g.ms(300);
    EXPECT_EQ(item.scaleX(), 1);
    m.tapOn(item);
    EXPECT_EQ(m.scene->target(), &item);
}

TEST(BirdScene, TheIceBreaksOnTheTenthPress) {
    Meadow m;
    m.g.ms(BirdScene::FIRST_WALK_MS);
    MovieClip& item = m.food("bt5");
    item.gotoAndStop(2);
    m.tapOn(item);
    ASSERT_TRUE(m.untilPose("freeze"));
    ASSERT_TRUE(m.g.until([&] { return m.mv().currentFrame() == 56; }, 120));
    m.g.frames(30);
    EXPECT_EQ(m.mv().currentFrame(), 56);  // it waits for presses
    for (int press = 1; press <= 9; ++press) {
        m.tapOn(m.mv());
        EXPECT_EQ(m.mv().currentFrame(), 56 + press);
        EXPECT_FALSE(m.mv().isPlaying());
    }
    EXPECT_EQ(m.g.plays("hit", "games"), 9);
    EXPECT_EQ(m.g.plays("sui", "games"), 0);
    m.tapOn(m.mv());
    EXPECT_TRUE(m.mv().isPlaying());
    EXPECT_EQ(m.g.plays("sui", "games"), 1);
    m.tapOn(m.mv());  // after the break, presses step nothing
    EXPECT_EQ(m.g.plays("hit", "games"), 10);
    ASSERT_TRUE(m.untilFed(1));
}

TEST(BirdScene, TenMealsWinAndThenNoFoodTakesTaps) {
    Meadow m;
    m.g.ms(BirdScene::FIRST_WALK_MS);
    for (int meal = 1; meal <= BirdScene::WIN_MEALS; ++meal) ASSERT_TRUE(m.feed(1)) << "meal " << meal;
    EXPECT_FALSE(m.scene->getChildByName("btback")->visible());
    auto bird = std::static_pointer_cast<MovieClip>(m.niao().shared_from_this());
    EXPECT_EQ(m.niao().currentFrame(), 1);
    EXPECT_EQ(m.con().currentFrame(), 1);
    EXPECT_EQ(m.g.plays("bgm1", "bg"), 1);
    int clicks = m.clicks();
    m.g.ms(BirdScene::REGROW_SECONDS * 1000 + 100);  // the last meal has grown back
    for (const char* name : {"bt5", "bt16", "piao1", "piao2"}) m.tapOn(m.food(name));
    m.tapGrass(300);
    EXPECT_EQ(m.clicks(), clicks);
    EXPECT_EQ(m.scene->target(), nullptr);
    EXPECT_TRUE(m.popup().visible());
    EXPECT_EQ(bird->parent()->name(), "amc");
}

TEST(BirdScene, ThePopupShowsThePaintedBirdAndPlayAgainStartsAFreshMeadowInTheSamePainting) {
    Meadow m(Painted{});
    m.g.ms(BirdScene::FIRST_WALK_MS);
    for (int meal = 1; meal <= BirdScene::WIN_MEALS; ++meal) ASSERT_TRUE(m.feed(1)) << "meal " << meal;
    auto bird = std::static_pointer_cast<MovieClip>(m.niao().shared_from_this());
    ASSERT_TRUE(m.g.until([&] { return m.popup().visible(); }, 90));
    EXPECT_EQ(bird->parent()->name(), "amc");
    EXPECT_EQ(bird->currentFrame(), 1);
    EXPECT_TRUE(wearsAll(*bird, *m.painting)) << "in the popup";
    EXPECT_TRUE(wingsCopied(*bird)) << "in the popup";
    auto old = m.scene;
    ASSERT_TRUE(playAgain(m.g));
    m.enter();
    ASSERT_NE(m.scene, old);
    EXPECT_TRUE(wearsAll(m.niao(), *m.painting)) << "after play again";
    EXPECT_TRUE(wingsCopied(m.niao())) << "after play again";
    EXPECT_EQ(m.scene->meals(), 0);
    EXPECT_EQ(m.scene->target(), nullptr);
    EXPECT_TRUE(m.scene->getChildByName("btback")->visible());
    for (int n = 1; n <= 27; ++n) EXPECT_EQ(m.food("bt" + std::to_string(n)).scaleX(), 1) << n;
    m.g.ms(BirdScene::FIRST_WALK_MS);
    ASSERT_TRUE(m.feed(1));
    EXPECT_EQ(m.scene->meals(), 1);
    EXPECT_TRUE(wearsAll(m.niao(), *m.painting)) << "after a meal";
}

TEST(BirdScene, BackDuringAMealLeavesNothingRunning) {
    Meadow m;
    m.g.ms(BirdScene::FIRST_WALK_MS);
    for (int meal = 1; meal < BirdScene::WIN_MEALS; ++meal) ASSERT_TRUE(m.feed(1)) << "meal " << meal;
    ASSERT_TRUE(m.choose(1));
    ASSERT_TRUE(m.untilPose("hold"));  // bending to the tenth meal
    Leaving leaving(m.scene);
    m.tapOn(*m.scene->getChildByName("btback"));
    ASSERT_TRUE(m.g.untilLabel("game1"));
    m.g.frames(30 * 10);
    EXPECT_FALSE(m.popup().visible());
    EXPECT_TRUE(leaving.nothingLive());
    EXPECT_EQ(m.g.plays("bgm1", "bg"), 1);
}

}  // namespace
}  // namespace cz::test

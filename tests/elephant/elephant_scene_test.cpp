// The elephant scene on the real library: its set-up on three screen shapes,
// holds and the jumps they give, landings on blocks and in gaps with what
// each shows and plays, presses while busy, the power bar and the hint, the
// shake, the win on the last block, the way back and a replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "game/ScreenEdges.h"
#include "scenes/elephant/ElephantScene.h"
#include "shell/WinPopup.h"
#include "tests/support/BackToCarousel.h"
#include "tests/support/GameRun.h"
#include "tests/support/PaintedCup.h"
#include "tests/support/PlayAgain.h"
#include "tests/support/SymbolCount.h"

namespace cz::test {
namespace {

constexpr int kJump = ElephantScene::JUMP_SECONDS * 30 + 1;    // frames until a jump has landed
constexpr int kReset = ElephantScene::RESET_SECONDS * 30 + 1;  // frames from a fall to the put-back
constexpr int kPutBack = ElephantScene::PUT_BACK_SECONDS * 30;

// Draws for a row whose steps go 3, 4, 2, 3, 4, 2, ...: units 0, 3, 7, 9, 12,
// 16, 18, ..., 84, 88 (30 blocks), each of the kind its kind draw gives.
std::vector<double> rowDraws(double kind = 0) { return {kind, 0.5, kind, 0.99, kind, 0}; }
const std::vector<int> kFirstUnits = {0, 3, 7, 9, 12, 16, 18};

// The frames of a hold that give each power: under 500 ms, under 1000, under 1500, and more.
int holdFor(int power) { return power == 1 ? 3 : 15 * (power - 1); }

// Every part of the elephant painted.
struct Painted {};

struct Elephant {
    explicit Elephant(std::vector<double> draws = rowDraws(), int width = 1080, int height = 1920)
        : g(drawing(std::move(draws), width, height)) {
        enter();
    }
    explicit Elephant(Painted) : g(drawing(rowDraws())) {
        painting.emplace(*g.root,
                         std::initializer_list<const char*>{"hst", "h1a", "h1b", "h2a", "h2b", "h3", "h4a", "h4b"});
        enter();
    }
    void enter() {
        g.goTo("sgame1");
        scene = g.onGame<ElephantScene>("scene1");
        if (!scene) throw std::runtime_error("no elephant scene at sgame1");
        elephant = scene->getChild<MovieClip>("scene")->getChild<MovieClip>("eleMc");
        baseY = elephant->y();
    }

    FittedGame g;
    std::optional<PaintedAnimal> painting;
    std::shared_ptr<ElephantScene> scene;
    std::shared_ptr<MovieClip> elephant;
    double baseY = 0;

    MovieClip& world() const { return *scene->getChild<MovieClip>("scene"); }
    DisplayObject& part(const std::string& name) const { return *scene->getChildByName(name); }
    // Block i of the row (a landing brings its block to the top of the world).
    MovieClip& block(int i) const { return blockAt(scene->row().position(i)); }
    MovieClip& blockAt(int unit) const {
        for (auto& c : world().children())
            if (c->symbolName() == "KUAI" && c->props().number("XX") == unit) return static_cast<MovieClip&>(*c);
        throw std::runtime_error("no block at unit " + std::to_string(unit));
    }
    WinPopup& popup() const { return *g.onGame<WinPopup>("winMc"); }
    double stageX() const { return elephant->localToGlobal({0, 0}).x; }

    void press() { g.press(540, 1800); }
    void release() { g.release(540, 1800); }
    // A hold of `frames` frames anywhere on the scene, let go.
    void hold(int frames) {
        press();
        g.frames(frames);
        release();
    }
    // A jump of `power` units, flown to its landing.
    void jump(int power) {
        hold(holdFor(power));
        g.frames(kJump);
    }
    // A jump that ends in a gap, and the put-back 2 s later with its scroll.
    void fallAndPutBack(int power) {
        jump(power);
        g.frames(kReset + kPutBack);
    }
};

TEST(ElephantScene, SetsUpAtTheVisibleEdgesOfEveryScreen) {
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2340}, {1536, 2048}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Elephant e(rowDraws(), w, h);
        const BlockRow& row = e.scene->row();
        ASSERT_EQ(row.size(), 30);
        for (int i = 0; i < int(kFirstUnits.size()); ++i) EXPECT_EQ(row.position(i), kFirstUnits[i]);
        EXPECT_EQ(row.lastPosition(), 88);
        for (int i = 0; i < row.size(); ++i) {
            MovieClip& b = e.block(i);
            EXPECT_DOUBLE_EQ(b.x(), 500 + 150 * row.position(i));
            EXPECT_DOUBLE_EQ(b.y(), ElephantScene::BLOCK_Y);
            EXPECT_EQ(b.props().number("XX"), row.position(i));
            EXPECT_EQ(b.currentFrame(), 1);
        }
        MovieClip& last = e.block(row.size() - 1);
        EXPECT_DOUBLE_EQ(e.world().getChildByName("endMc")->x(), last.x() + last.width() / 2 + 20);
        // The elephant stands on the first block, on top of the world, ready.
        EXPECT_EQ(e.world().getChildAt(e.world().numChildren() - 1), e.elephant);
        EXPECT_DOUBLE_EQ(e.elephant->x(), 500);
        EXPECT_EQ(e.elephant->currentLabel(), "dun");
        EXPECT_FALSE(e.elephant->isPlaying());
        // The world starts at the visible left edge, or further left where the screen is
        // narrower than the design, so that every block a jump can reach is in sight.
        double left = visibleLeft(*e.scene), right = visibleRight(*e.scene);
        EXPECT_NEAR(e.world().x(), std::min(left, right - 1080), 1e-9);
        // As on the design: blocks 2 and 3 units on wholly, one 4 units on by its first 100.
        auto ahead = [&](int unit) {
            Rect b = e.blockAt(0).getBounds(e.scene.get());
            b.x += BlockRow::UNIT * unit;
            return b;
        };
        for (int unit : {2, 3}) EXPECT_LE(ahead(unit).x + ahead(unit).width, right) << unit;
        EXPECT_LE(ahead(4).x + 100, right);
        DisplayObject& back = e.part("btback");
        EXPECT_NEAR(back.x(), left + back.width() / 2 + 10, 1e-9);
        // Bar and hint stand over the elephant.
        double over = e.scene->globalToLocal({e.stageX(), 0}).x;
        EXPECT_NEAR(e.part("tiao").x(), over, 1e-9);
        EXPECT_NEAR(e.part("ts").x(), over, 1e-9);
        EXPECT_TRUE(e.part("ts").visible());
    }
}

// The elephant's transfer clips, one per painted part.
const char* const kPainted[] = {"大象纸杯身体_477", "大象耳朵左_467", "大象耳朵右_471", "大象左手_465",
                                "大象右手_469",     "大象鼻子_481",   "元件100_475",    "元件99_473"};

TEST(ElephantScene, TheElephantWearsEachPaintedPartOnceInEveryFrameOfEveryPose) {
    Elephant e(Painted{});
    for (const char* label : {"dun", "jump", "dao_zuo", "dao_you", "wonder", "hold", "stand"}) {
        e.elephant->gotoAndStop(label);
        auto& pose = static_cast<MovieClip&>(*e.elephant->getChildAt(0));
        for (int f = 1; f <= pose.totalFrames(); ++f) {
            pose.gotoAndStop(f);
            auto seen = symbolsBelow(*e.elephant);
            for (const char* part : kPainted) ASSERT_EQ(seen[part], 1) << label << " frame " << f << ": " << part;
            ASSERT_TRUE(wearsAll(pose, *e.painting)) << label << " frame " << f;
        }
    }
}

TEST(ElephantScene, AHoldGivesItsJumpAndTheLandingItsEnd) {
    struct Case {
        int held;            // frames the press is held
        const char* landed;  // the label the landing shows
        int putBackOn;       // the block the elephant stands on in the end
        const char* sound;   // the landing's sound
        const char* channel;
    };
    const Case cases[] = {
        {14, "dao_zuo", 0, "fall1", "warn"},   // 467 ms: power 1, unit 1, one past block 0
        {15, "dao_you", 1, "fall1", "warn"},   // 500 ms: power 2, unit 2, one short of block 1
        {29, "dao_you", 1, "fall1", "warn"},   // 967 ms: still power 2
        {30, "dun", 1, "drop2", "games"},      // 1000 ms: power 3, onto block 1 at unit 3
        {44, "dun", 1, "drop2", "games"},      // 1467 ms: still power 3
        {45, "dao_zuo", 1, "fall1", "warn"},   // 1500 ms: power 4, unit 4, one past block 1
        {150, "dao_zuo", 1, "fall1", "warn"},  // 5000 ms: power 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " frames held");
        Elephant e;
        double startX = e.stageX();
        e.hold(c.held);
        EXPECT_EQ(e.elephant->currentLabel(), "jump");
        EXPECT_EQ(e.g.plays("fly", "games"), 1);
        e.g.frames(kJump);
        EXPECT_EQ(e.elephant->currentLabel(), c.landed);
        EXPECT_EQ(e.g.plays(c.sound, c.channel), 1);
        e.g.frames(kReset + kPutBack);
        EXPECT_EQ(e.scene->eleID(), c.putBackOn);
        EXPECT_EQ(e.scene->eleXX(), kFirstUnits[size_t(c.putBackOn)]);
        EXPECT_FALSE(e.scene->isbusy());
        EXPECT_DOUBLE_EQ(e.elephant->y(), e.baseY);
        // The world has scrolled by exactly the elephant's moves: it stands where it started.
        EXPECT_NEAR(e.stageX(), startX, 1e-6);
    }
}

TEST(ElephantScene, AHoldEndsWhereverTheFingerIsLifted) {
    Elephant e;
    e.press();
    e.g.frames(20);
    // Off the stage (a mouse let go outside the window): the release reaches the stage only.
    e.g.release(540, -300);
    EXPECT_EQ(e.elephant->currentLabel(), "jump");
    e.g.frames(kJump);
    EXPECT_EQ(e.scene->eleXX(), 2);
}

TEST(ElephantScene, AHoldSqueezesTheSpringAndTheJumpFliesAHalfSine) {
    Elephant e;
    MovieClip& spring = *e.block(0).getChild<MovieClip>("he");
    e.press();
    e.g.frames(60);  // 2 s of the 4 s squeeze
    EXPECT_GT(spring.scaleY(), ElephantScene::SQUEEZE);
    EXPECT_LT(spring.scaleY(), 1);
    e.g.frames(90);  // past 4 s: both at their end
    EXPECT_DOUBLE_EQ(spring.scaleY(), ElephantScene::SQUEEZE);
    EXPECT_DOUBLE_EQ(e.elephant->y(), e.baseY + ElephantScene::CROUCH);
    e.release();
    EXPECT_DOUBLE_EQ(spring.scaleY(), 1);
    EXPECT_DOUBLE_EQ(e.elephant->y(), e.baseY);
    e.g.frames(15);  // half a second: the top of the arc
    EXPECT_NEAR(e.elephant->y(), e.baseY - ElephantScene::JUMP_HEIGHT, 1);
    e.g.frames(9);
    double t = 24 * 1000.0 / 30;
    EXPECT_NEAR(e.elephant->y(), e.baseY - 500 * std::sin(std::numbers::pi * t / 1000), 1);
}

TEST(ElephantScene, AJumpFarFromEveryBlockLeavesItPuzzledAndATieGoesBack) {
    Elephant e;
    e.jump(3);  // onto block 1, unit 3
    ASSERT_EQ(e.scene->eleXX(), 3);
    // Two on: unit 5 lies halfway between units 3 and 7.
    e.jump(2);
    EXPECT_EQ(e.elephant->currentLabel(), "wonder");
    EXPECT_EQ(e.g.plays("elephant1", "warn"), 1);
    EXPECT_EQ(e.g.plays("fall1", "warn"), 0);
    e.g.frames(15);
    EXPECT_DOUBLE_EQ(e.elephant->y(), e.baseY + ElephantScene::SINK);
    e.g.frames(kReset);
    EXPECT_EQ(e.scene->eleXX(), 3);
    EXPECT_EQ(e.elephant->currentLabel(), "hold");
}

TEST(ElephantScene, PressesWaitWhileItIsBusyButNotForThePutBackScroll) {
    Elephant e;
    // During the jump.
    e.hold(holdFor(3));
    e.g.frames(10);
    e.press();
    EXPECT_EQ(e.elephant->currentLabel(), "jump");
    e.release();
    e.g.frames(kJump);
    ASSERT_EQ(e.scene->eleXX(), 3);
    // During the 2 s after a fall.
    e.jump(1);
    ASSERT_TRUE(e.scene->isbusy());
    e.g.frames(kReset - 5);
    e.hold(3);
    EXPECT_NE(e.elephant->currentLabel(), "jump");
    EXPECT_EQ(e.g.plays("fly", "games"), 2);
    // While the world scrolls back after the put-back: taken, and however the
    // scroll-back is cut short, the world ends under the elephant.
    e.g.frames(8);
    ASSERT_EQ(e.elephant->currentLabel(), "hold");
    ASSERT_FALSE(e.scene->isbusy());
    ASSERT_EQ(e.scene->eleXX(), 3);
    e.hold(holdFor(1));
    EXPECT_EQ(e.elephant->currentLabel(), "jump");
    e.g.frames(kJump);
    EXPECT_EQ(e.scene->eleXX(), 4);
    EXPECT_NEAR(e.world().x(), visibleLeft(*e.scene) - 150 * 4, 1e-6);
}

TEST(ElephantScene, TheBarShowsOnTheFirstThreeBlocksAndTheHintOnlyUntilTheFirstPress) {
    Elephant e;
    DisplayObject& bar = e.part("tiao");
    DisplayObject& fill = *e.scene->getChild<MovieClip>("tiao")->getChildByName("bar");
    EXPECT_DOUBLE_EQ(fill.y(), 248);
    for (int power : {3, 4, 2, 3}) {
        int onBlock = e.scene->eleID();
        e.press();
        EXPECT_EQ(bar.visible(), onBlock < 3) << "on block " << onBlock;
        EXPECT_FALSE(e.part("ts").visible());
        e.g.frames(holdFor(power));
        if (onBlock < 3) {
            EXPECT_NEAR(fill.y(), 248 * (1 - holdFor(power) / 60.0), 1);
        }
        e.release();
        EXPECT_FALSE(bar.visible());
        e.g.frames(kJump);
    }
    EXPECT_EQ(e.scene->eleXX(), 12);
    EXPECT_FALSE(e.part("ts").visible());
}

TEST(ElephantScene, EachKindOfBlockHasItsEffects) {
    // Kinds 1, 2, 3, 4, 5, 1, ... three units apart.
    Elephant e({0, 0.5, 0.3, 0.5, 0.5, 0.5, 0.7, 0.5, 0.99, 0.5});
    ASSERT_EQ(e.scene->row().position(1), 3);
    for (int kind = 2; kind <= 5; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        MovieClip& from = e.block(e.scene->eleID());
        e.hold(holdFor(3));
        MovieClip& gust = *from.getChild<MovieClip>("mv");
        EXPECT_EQ(from.currentFrame() == 2, gust.isPlaying());
        e.g.frames(kJump);
        MovieClip& to = e.block(e.scene->eleID());
        ASSERT_EQ(to.currentFrame(), kind);
        auto& mv = *to.getChild<MovieClip>("mv");
        auto& mv2 = *to.getChild<MovieClip>("mv2");
        auto& he = *to.getChild<MovieClip>("he");
        EXPECT_EQ(mv.visible() && mv.isPlaying(), kind == 4 || kind == 5);
        EXPECT_EQ(mv2.visible() && mv2.isPlaying(), kind == 2);
        EXPECT_EQ(he.isPlaying(), kind == 3);
        // The block landed on comes to the top of the world, the elephant above it.
        int n = e.world().numChildren();
        EXPECT_EQ(e.world().getChildAt(n - 2).get(), &to);
        EXPECT_EQ(e.world().getChildAt(n - 1), e.elephant);
    }
}

TEST(ElephantScene, ATipOverShakesTheSceneFourLegsFromRest) {
    Elephant e;
    double py = e.scene->py();
    e.jump(1);
    ASSERT_EQ(e.elephant->currentLabel(), "dao_zuo");
    // Sampled each frame from the landing: down, back, down, back, 0.1 s a leg.
    std::vector<double> ys;
    for (int f = 0; f < 15; ++f) {
        ys.push_back(e.scene->y() - py);
        e.g.frames(1);
    }
    int downs = 0;
    for (size_t f = 1; f + 1 < ys.size(); ++f) downs += ys[f] > ys[f - 1] && ys[f] >= ys[f + 1] && ys[f] > 29;
    EXPECT_EQ(downs, 2);
    for (double y : ys) {
        EXPECT_GE(y, -1e-9);
        EXPECT_LE(y, 30 + 1e-9);
    }
    EXPECT_NEAR(ys[13], 0, 1e-9);
    EXPECT_EQ(e.g.plays("fall1", "warn"), 1);
}

// Every block in turn, each jump exactly its step: to the last one, at unit 88.
void hopToTheEnd(Elephant& e) {
    const BlockRow& row = e.scene->row();
    for (int i = 1; i < row.size(); ++i) e.jump(row.position(i) - row.position(i - 1));
}

TEST(ElephantScene, StandingOnTheLastBlockWins) {
    Elephant e;
    hopToTheEnd(e);
    EXPECT_EQ(e.scene->eleXX(), 88);
    EXPECT_EQ(e.elephant->currentLabel(), "stand");
    EXPECT_FALSE(e.part("btback").visible());
    // Presses do nothing more.
    e.hold(holdFor(2));
    EXPECT_EQ(e.elephant->currentLabel(), "stand");
    ASSERT_TRUE(e.g.until([&] { return e.popup().visible(); }, 90));
    EXPECT_EQ(e.elephant->parent()->name(), "amc");
    EXPECT_DOUBLE_EQ(e.elephant->scaleX(), 1.5);
    EXPECT_EQ(e.g.plays("fly", "games"), 29);
}

TEST(ElephantScene, AJumpPastTheLastBlockFallsAndIsPutBackOnItToWin) {
    Elephant e({0});  // every step 2: units 0, 2, ..., 88
    for (int i = 1; i < e.scene->row().size() - 1; ++i) e.jump(2);
    ASSERT_EQ(e.scene->eleXX(), 86);
    e.jump(3);
    EXPECT_EQ(e.elephant->currentLabel(), "dao_zuo");
    EXPECT_TRUE(e.part("btback").visible());
    e.g.frames(kReset);
    EXPECT_EQ(e.scene->eleXX(), 88);
    EXPECT_EQ(e.elephant->currentLabel(), "stand");
    EXPECT_FALSE(e.part("btback").visible());
    ASSERT_TRUE(e.g.until([&] { return e.popup().visible(); }, 90));
    EXPECT_EQ(e.elephant->parent()->name(), "amc");
}

TEST(ElephantScene, BackLeavesNothingOfThePlayRunningAndNoPopupComes) {
    struct Case {
        const char* when;
        std::vector<double> draws;
        std::function<void(Elephant&)> reach;
    };
    const Case cases[] = {
        {"while the spring squeezes", rowDraws(),
         [](Elephant& e) {
             e.press();
             e.g.frames(20);
         }},
        {"in the air", rowDraws(),
         [](Elephant& e) {
             e.hold(holdFor(3));
             e.g.frames(10);
         }},
        {"while a put-back is pending", rowDraws(),
         [](Elephant& e) {
             e.jump(1);
             e.g.frames(20);
         }},
        {"while the world scrolls back", rowDraws(),
         [](Elephant& e) {
             e.jump(2);
             e.g.frames(kReset + 5);
         }},
        {"in the air on the way to the last block",
         {0},
         [](Elephant& e) {
             for (int i = 1; i < e.scene->row().size() - 1; ++i) e.jump(2);
             e.hold(holdFor(2));
             e.g.frames(25);
         }},
        {"while the winning put-back is pending",
         {0},
         [](Elephant& e) {
             for (int i = 1; i < e.scene->row().size() - 1; ++i) e.jump(2);
             e.jump(3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Elephant e(c.draws);
        c.reach(e);
        EXPECT_TRUE(backToCarousel(e.g, e.scene));
        EXPECT_EQ(e.g.plays("bgm1", "bg"), 1);
    }
}

TEST(ElephantScene, TheBackButtonsTapIsNoPressOfThePlay) {
    Elephant e;
    e.g.tap(e.part("btback"));
    EXPECT_FALSE(e.scene->isbusy());
    EXPECT_TRUE(e.part("ts").visible());
    EXPECT_TRUE(e.g.untilLabel("game1", 60));
}

TEST(ElephantScene, ThePopupShowsThePaintedElephantAndPlayAgainStartsAFreshSceneInTheSamePainting) {
    Elephant e(Painted{});
    hopToTheEnd(e);
    ASSERT_TRUE(e.g.until([&] { return e.popup().visible(); }, 90));
    EXPECT_EQ(e.elephant->parent()->name(), "amc");
    EXPECT_TRUE(wearsAll(*e.elephant, *e.painting)) << "in the popup";
    auto old = e.scene;
    ASSERT_TRUE(playAgain(e.g));
    e.enter();
    ASSERT_NE(e.scene, old);
    EXPECT_TRUE(wearsAll(*e.elephant, *e.painting)) << "after play again";
    EXPECT_EQ(e.scene->eleXX(), 0);
    EXPECT_EQ(e.scene->eleID(), 0);
    EXPECT_FALSE(e.scene->isbusy());
    EXPECT_EQ(e.elephant->currentLabel(), "dun");
    EXPECT_TRUE(e.part("btback").visible());
    EXPECT_TRUE(e.part("ts").visible());
    EXPECT_EQ(e.block(1).currentFrame(), 1);
    e.jump(e.scene->row().position(1));
    EXPECT_EQ(e.scene->eleID(), 1);
    EXPECT_TRUE(wearsAll(*e.elephant, *e.painting)) << "after a jump";
}

}  // namespace
}  // namespace cz::test

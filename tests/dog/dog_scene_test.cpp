// The dog's scene on the real library: the acts and their buttons, taps during
// a trick and during the first intro, the hint timer, the shake, the win and
// the way back.
#include <gtest/gtest.h>

#include <map>

#include "scenes/dog/DogScene.h"
#include "shell/WinPopup.h"
#include "tests/support/BackToCarousel.h"
#include "tests/support/GameRun.h"
#include "tests/support/PaintedCup.h"
#include "tests/support/SymbolCount.h"

namespace cz::test {
namespace {

constexpr int kActFrames = 400;  // an intro, the vanishing and a button popping up, or the longest trick

struct DogStage {
    FittedGame g;
    std::shared_ptr<DogScene> scene;

    // The painting is put into the root's props before the scene is entered, because the dog must
    // already wear it when the constructor returns.
    explicit DogStage(const std::shared_ptr<MovieClip>& painted = nullptr) {
        if (painted) g.root->props().set("animal", std::static_pointer_cast<DisplayObject>(painted));
        enter();
    }
    void enter() {
        g.goTo("sgame5");
        scene = g.onGame<DogScene>("scene5");
        // Throwing ends the test. A failed ASSERT would only leave this function, and the test
        // would go on with a null scene.
        if (!scene) throw std::runtime_error("no dog scene at sgame5");
    }
    MovieClip& clip(const std::string& name) const { return *scene->getChild<MovieClip>(name); }
    MovieClip& bt(int n) const { return clip("bt" + std::to_string(n)); }
    MovieClip& hint(int n) const { return clip("mov" + std::to_string(n)); }
    MovieClip& mv() const { return clip("mv"); }
    // Looked up on every call, so the result follows the pose that mv shows. After the win this
    // clip is moved to another parent.
    MovieClip& con() const { return *mv().getChild<MovieClip>("con"); }
    WinPopup& popup() const { return *g.onGame<WinPopup>("winMc"); }

    // Until button n has come up and finished popping.
    ::testing::AssertionResult untilButton(int n) {
        // Visibility alone is not enough: button 1 can be seen during the first intro, while nowid
        // is still 0.
        return g.until([&] { return scene->show().nowid() == n && bt(n).visible() && bt(n).scaleX() == 1; },
                       kActFrames);
    }
    ::testing::AssertionResult untilTricks(int count) {
        // Waits for the exact count, so call it before the trick ends and with the next number.
        return g.until([&] { return scene->show().pcount() == count; }, kActFrames);
    }
    // The act of button n, played to the trick's end.
    ::testing::AssertionResult playAct(int n) {
        // Hands on the failed wait, so the caller's ASSERT reports it and no tap is made.
        if (auto up = untilButton(n); !up) return up;
        // Read before the tap, so this works for any act and not just the first.
        int before = scene->show().pcount();
        g.tap(bt(n));
        return untilTricks(before + 1);
    }
};

// How many of each symbol `o` and everything below it show.
TEST(DogScene, TheDogWearsItsPaintedPartsInEveryFrameOfEveryPoseAndThePosterShowsSnapshots) {
    const char* moves[] = {"狗纸杯身体复制2_673", "狗左耳复制2_663", "狗右耳复制2_661", "狗左手复制2_665",
                           "狗右手复制2_667",     "狗左腿复制2_671", "狗右腿复制2_669"};
    const char* snapshots[] = {"m7114_632", "m3459_628", "m7086_630", "m9894_626", "m4329_621", "m8004_623"};
    DogStage d;
    std::map<std::string, int> poster;
    countSymbols(d.clip("mov"), poster);
    for (auto* clip : snapshots) EXPECT_EQ(poster[clip], 1) << clip;
    // The poster shows one of each snapshot and none of the movable parts, which belong to the dog
    // alone.
    for (auto* clip : moves) EXPECT_EQ(poster[clip], 0) << clip;

    // The empty label stands for the pose at rest, which is reached by frame number 1.
    for (const char* label : {"", "q1", "q2", "q3", "q4", "q5", "disappear"}) {
        if (*label)
            d.mv().gotoAndStop(label);
        else
            d.mv().gotoAndStop(1);
        int frames = d.con().totalFrames();
        for (int f = 1; f <= frames; ++f) {
            d.con().gotoAndStop(f);
            std::map<std::string, int> seen;
            // Counts over the whole scene, so a part left behind in a second clip shows up as 2.
            countSymbols(*d.scene, seen);
            // A whole dog, each painted part moved into one clip only; or, once vanished, none.
            int shown = seen[moves[0]];
            ASSERT_LE(shown, 1) << label << " frame " << f;
            if (f == 1) {
                // Each pose has to open with a complete dog; only later frames may be without one.
                ASSERT_EQ(shown, 1) << label;
            }
            // The body sets the number for all seven parts. With the body at 1 and an ear at 0,
            // the frame fails.
            for (auto* clip : moves) ASSERT_EQ(seen[clip], shown) << label << " frame " << f << ": " << clip;
        }
    }
}

TEST(DogScene, TheDogWearsThePaintingInEveryActAndThePosterShowsCopiesOfIt) {
    auto cup = std::make_shared<MovieClip>();
    std::map<std::string, std::shared_ptr<Shape>> paint;
    for (const char* key : {"hst", "h1a", "h1b", "h4a", "h4b", "h5a", "h5b"}) paint[key] = paintPart(*cup, key);
    DogStage d(cup);
    for (auto& [key, sp] : paint) EXPECT_TRUE(wornBy(*sp, d.mv())) << "at rest: " << key;
    for (const char* clip : {"m7114_632", "m3459_628", "m7086_630", "m9894_626", "m4329_621", "m8004_623"}) {
        auto found = objectsOf(d.clip("mov"), clip);
        // Must hold before found[0] is read below.
        ASSERT_EQ(found.size(), 1u) << clip;
        EXPECT_TRUE(showsCopy(*found[0])) << clip;
    }
    ASSERT_TRUE(d.untilButton(1));
    d.g.tap(d.bt(1));
    d.g.frames(20);
    // Searches only below con, so a painted part left elsewhere in mv does not count as worn.
    for (auto& [key, sp] : paint) EXPECT_TRUE(wornBy(*sp, d.con())) << "in the trick: " << key;
    ASSERT_TRUE(d.untilTricks(1));
    d.g.frames(5);
    EXPECT_EQ(d.mv().currentFrame(), 1) << "the next act's intro";
    for (auto& [key, sp] : paint) EXPECT_TRUE(wornBy(*sp, d.mv())) << "at rest again: " << key;
}

TEST(DogScene, ButtonsComeInTheFixedOrderAndTheSixthTrickWins) {
    DogStage d;
    for (int act = 0; act < DogShow::TRICKS_TO_WIN; ++act) {
        // Acts 0 to 4 give buttons 1 to 5, and act 5 gives 5 % 5 + 1 = 1, so the winning trick is
        // the first button's again.
        int n = act % DogShow::BUTTONS + 1;
        ASSERT_TRUE(d.untilButton(n)) << "act " << act + 1;
        for (int other = 1; other <= DogShow::BUTTONS; ++other)
            EXPECT_EQ(d.bt(other).visible(), other == n) << "act " << act + 1 << ", button " << other;
        d.g.tap(d.bt(n));
        EXPECT_EQ(d.mv().currentLabel(), "q" + std::to_string(n));
        ASSERT_TRUE(d.untilTricks(act + 1));
    }
    // Won: the dog at rest with its `con` at frame 30 goes to the popup.
    auto con = std::static_pointer_cast<MovieClip>(d.con().shared_from_this());
    EXPECT_EQ(d.mv().currentFrame(), 1);
    EXPECT_EQ(con->currentFrame(), DogScene::WIN_POSE_FRAME);
    EXPECT_FALSE(d.clip("btback").visible());
    ASSERT_TRUE(d.g.until([&] { return d.popup().visible(); }, 90));
    // The clip is no longer below mv here, so the pointer taken before the move is used in place
    // of d.con().
    EXPECT_EQ(con->parent()->name(), "amc");
    EXPECT_EQ(d.g.plays("csound2", "games"), 6);
    EXPECT_EQ(d.g.plays("dog1", "games"), 2);  // the hoop, twice
    EXPECT_EQ(d.g.plays("dog3", "games"), 7);  // six vanishings and the spin
    EXPECT_EQ(d.g.plays("dog4", "games"), 1);
    EXPECT_EQ(d.g.plays("dog2", "games"), 1);

    // No more tricks, no more hints.
    d.g.tap(d.bt(1));
    // Twice the hint's interval, so a timer that was still running would have come due by now.
    d.g.ms(DogScene::HINT_MS * 2);
    EXPECT_EQ(d.scene->show().pcount(), DogShow::TRICKS_TO_WIN);
    EXPECT_FALSE(d.hint(1).isPlaying());

    // Play again: the same scene, fresh.
    d.g.tap(*d.popup().getChild<MovieClip>("con")->getChildByName("bt1"));
    ASSERT_TRUE(d.g.until([&] { return !d.popup().visible(); }, 60));
    auto old = d.scene;
    d.scene = d.g.onGame<DogScene>("scene5");
    // old keeps the finished scene alive, so the new one cannot have the same address and the
    // comparison is sound.
    ASSERT_TRUE(d.scene && d.scene != old);
    EXPECT_EQ(d.scene->show().pcount(), 0);
    EXPECT_EQ(d.scene->show().nowid(), 0);
    EXPECT_TRUE(d.bt(1).visible());
    EXPECT_FALSE(d.bt(2).visible());
    EXPECT_TRUE(d.clip("btback").visible());
    // Playing an act to its end shows that the new scene runs and does not merely look right.
    EXPECT_TRUE(d.playAct(1));
}

TEST(DogScene, TapsDuringATrickAreIgnored) {
    DogStage d;
    ASSERT_TRUE(d.untilButton(1));
    d.g.tap(d.bt(1));
    d.g.frames(10);
    int frame = d.con().currentFrame();
    d.g.tap(d.bt(1));
    d.g.frames(1);
    EXPECT_EQ(d.mv().currentLabel(), "q1");
    // One step on from the recorded frame means the trick went on; a restart would have put the
    // clip back near its beginning.
    EXPECT_EQ(d.con().currentFrame(), frame + 1);
    ASSERT_TRUE(d.untilTricks(1));
    // Long enough for a second trick to finish and be counted, had the ignored tap been kept for
    // later.
    d.g.frames(kActFrames);
    EXPECT_EQ(d.scene->show().pcount(), 1);
}

TEST(DogScene, TheHintReplaysEveryThreeSecondsButNotDuringATrick) {
    DogStage d;
    ASSERT_TRUE(d.playAct(1));
    ASSERT_TRUE(d.playAct(2));
    ASSERT_TRUE(d.untilButton(3));
    EXPECT_TRUE(d.hint(3).visible());
    // While the child waits, the hint starts again once every 3 s.
    std::vector<double> starts;
    bool was = d.hint(3).isPlaying();
    for (int f = 0; f < 300; ++f) {
        d.g.frames(1);
        bool now = d.hint(3).isPlaying();
        // Records only the change from stopped to playing, so a hint that plays for many frames
        // counts once. One already playing when the loop begins is not counted.
        if (now && !was) starts.push_back(d.g.rt->clock().now());
        was = now;
    }
    ASSERT_GE(starts.size(), 3u);
    // Starts are seen only at frame ends, hence the tolerance of one frame.
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], DogScene::HINT_MS, d.g.rt->frameMs()) << i;
    // The ball trick lasts 4.5 s: no hint shows or starts in it.
    d.g.tap(d.bt(3));
    std::array<int, DogShow::BUTTONS> frame{};
    while (d.scene->show().hasEvent()) {
        // Taken before the step, to compare with the frame after it.
        for (int n = 1; n <= DogShow::BUTTONS; ++n) frame[n - 1] = d.hint(n).currentFrame();
        d.g.frames(1);
        for (int n = 1; n <= DogShow::BUTTONS; ++n) {
            ASSERT_FALSE(d.hint(n).visible()) << n;
            // A hint already running may play out unseen. From frame 12 to 13 is fine; from 12
            // back to 1 is a new start.
            ASSERT_FALSE(d.hint(n).isPlaying() && d.hint(n).currentFrame() < frame[n - 1])
                << "hint " << n << " started";
        }
    }
}

TEST(DogScene, AfterAShakeTheScreenStaysLowerUntilTheNextShakeStartsFromRest) {
    DogStage d;
    double rest = d.scene->py();
    // The first three tricks leave the scene at its resting height, so the first drop measured
    // below is the drum's.
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(d.playAct(n));
    EXPECT_DOUBLE_EQ(d.scene->y(), rest);

    // The drum shakes at its frame 4, the trampoline at its frame 110.
    auto shakesAt = [&](int button, int frame) {
        ASSERT_TRUE(d.untilButton(button));
        d.g.tap(d.bt(button));
        // Stops one frame short, so that the single step below lands on the shake itself. For the
        // trampoline this waits for frame 109 and then steps to 110.
        ASSERT_TRUE(d.g.until([&] { return d.con().currentFrame() >= frame - 1; }, 200));
        // Before the drum's shake the scene is at rest; before the trampoline's it is still
        // lowered by the drum's.
        EXPECT_DOUBLE_EQ(d.scene->y(), button == 4 ? rest : rest + DogScene::SHAKE_DROP);
        d.g.frames(1);
        EXPECT_DOUBLE_EQ(d.scene->y(), rest) << "a shake starts from rest";
        // The length of all the legs in milliseconds, with 100 ms to spare for the last one to
        // finish.
        d.g.ms(DogScene::SHAKE_LEGS * DogScene::SHAKE_LEG_SECONDS * 1000 + 100);
        EXPECT_DOUBLE_EQ(d.scene->y(), rest + DogScene::SHAKE_DROP);
    };
    shakesAt(4, 4);
    ASSERT_TRUE(d.untilTricks(4));
    // The drop outlasts the trick that caused it, which gives the next shake something to reset.
    EXPECT_DOUBLE_EQ(d.scene->y(), rest + DogScene::SHAKE_DROP);
    shakesAt(5, 110);
}

TEST(DogScene, ATapOnTheFirstButtonDuringTheFirstIntroDoesNotStickTheScene) {
    DogStage d;
    d.g.frames(10);
    // Makes sure the tap below lands on a button that can be seen, though its act has not yet
    // begun.
    ASSERT_TRUE(d.bt(1).visible());
    d.g.tap(d.bt(1));
    d.g.frames(1);
    EXPECT_EQ(d.mv().currentFrame(), 1);
    // The early tap started no trick, and the dog is still in its pose at rest.
    EXPECT_FALSE(d.scene->show().hasEvent());
    // Taps the same button again once it is ready, which would fail if the early tap had left it
    // blocked.
    EXPECT_TRUE(d.playAct(1));
    EXPECT_TRUE(d.untilButton(2));
}

TEST(DogScene, BackLeavesNothingOfTheShowRunning) {
    struct Case {
        const char* when;
        // An ASSERT inside one of these functions leaves only that function; the test then still
        // tries the way back.
        std::function<void(DogStage&)> reach;
    } cases[] = {
        {"during the first intro", [](DogStage& d) { d.g.frames(20); }},
        {"while the dog vanishes",
         [](DogStage& d) { ASSERT_TRUE(d.g.until([&] { return d.mv().currentLabel() == "disappear"; }, 200)); }},
        {"during the winning trick",
         [](DogStage& d) {
             // Five full acts bring the count to five, so the next tap on button 1 starts the
             // sixth trick, the winning one.
             for (int n = 1; n <= 5; ++n) ASSERT_TRUE(d.playAct(n));
             ASSERT_TRUE(d.untilButton(1));
             d.g.tap(d.bt(1));
             d.g.frames(5);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.when);
        // A new stage for each case, so that what one departure leaves behind cannot affect the
        // next.
        DogStage d;
        c.reach(d);
        EXPECT_TRUE(backToCarousel(d.g, d.scene));
        EXPECT_EQ(d.g.plays("bgm1", "bg"), 1);
    }
}

}  // namespace
}  // namespace cz::test

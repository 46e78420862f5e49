// The screens of the shell in the whole game: the splash, the title, and the
// road of one animal through the carousel, the workshop, the elephant's
// scene and the popup. Every screen that is left must keep nothing live.
#include <gtest/gtest.h>

#include "engine/display/Sprite.h"
#include "game/ScreenEdges.h"
#include "game/ServicesHook.h"
#include "sound/SoundPlayControl.h"
#include "tests/support/CraftHands.h"
#include "tests/support/GameRun.h"
#include "tests/support/Leaving.h"

namespace cz {
namespace {

using test::GameRun;
using test::Leaving;

class ScreenFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // A promotion bar of the test's own, to watch the shell show and hide it.
        ServicesHook::getInstance().setPromoBarMaker([this] {
            bar = std::make_shared<Sprite>();
            return bar;
        });
        ASSERT_TRUE(run.start());
    }
    MovieClip& splash() { return *run.onGame("loading"); }
    void skipSplash() {
        run.frames(2);
        run.tap(splash());
        ASSERT_TRUE(run.untilLabel("start"));
    }
    void toCarousel() {
        skipSplash();
        auto title = run.onGame("title");
        ASSERT_TRUE(run.until([&] { return title->currentFrame() == 120; }));
        run.tap(*title->getChildByName("bt"));
        ASSERT_TRUE(run.untilLabel("game1"));
    }
    // Taps a child of the current screen and runs until the game clip shows
    // `label` and the veil has opened.
    void tapInto(const DisplayObject& button, const std::string& label) {
        run.tap(button);
        ASSERT_TRUE(run.untilLabel(label)) << "waiting for " << label;
        run.frames(20);
    }
    // The same, onto a screen at rest: the old screen left nothing running.
    void tapThrough(const DisplayObject& button, const std::string& label) {
        tapInto(button, label);
        EXPECT_TRUE(run.quiet()) << "on " << label;
    }

    // Wins the elephant's scene, whatever its row: a jump of four units always
    // ends on a block ahead or is put back on one.
    void winElephant(DisplayObject& scene) {
        auto& back = *static_cast<Container&>(scene).getChildByName("btback");
        for (int jump = 0; jump < 60 && back.visible(); ++jump) {
            run.press(540, 1800);
            run.frames(50);
            run.release(540, 1800);
            run.frames(140);
        }
        ASSERT_FALSE(back.visible()) << "the elephant never reached the last block";
    }

    GameRun run;
    std::shared_ptr<Sprite> bar;
};

TEST_F(ScreenFlow, APressSkipsTheSplashToItsEnding) {
    run.ms(600);
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->visible()) << "the bar starts hidden";
    EXPECT_EQ(run.root->getChildIndex(bar.get()), run.root->numChildren() - 1);

    Leaving leaving(run.onGame("loading"));
    run.tap(splash());
    EXPECT_EQ(splash().currentFrame(), 407);
    run.frames(72);
    EXPECT_EQ(run.game().currentLabel(), "");
    run.frames(1);
    EXPECT_EQ(run.game().currentLabel(), "start");
    EXPECT_FALSE(run.game().isPlaying());
    EXPECT_TRUE(leaving.nothingLive());
    EXPECT_EQ(run.plays("bgm1", "bg"), 1);
    EXPECT_TRUE(bar->visible());
}

TEST_F(ScreenFlow, APressAfterFrame408IsIgnored) {
    ASSERT_TRUE(run.until([&] { return splash().currentFrame() == 410; }));
    run.tap(splash());
    EXPECT_EQ(splash().currentFrame(), 410);
    ASSERT_TRUE(run.untilLabel("start"));
}

TEST_F(ScreenFlow, TheTitleWaitsForItsIntroThenGoesToTheCarousel) {
    skipSplash();
    auto title = run.onGame("title");
    Leaving leaving(title);
    ASSERT_TRUE(run.until([&] { return title->getChildByName("bt") != nullptr; }));
    auto bt = title->getChildByName("bt");
    run.tap(*bt);  // still in the intro
    run.frames(40);
    EXPECT_EQ(run.game().currentLabel(), "start");
    ASSERT_TRUE(run.until([&] { return title->currentFrame() == 120; }));
    EXPECT_FALSE(title->isPlaying());

    run.tap(*bt);
    EXPECT_FALSE(bar->visible());
    run.tap(*bt);  // a second tap starts no second change
    ASSERT_TRUE(run.untilLabel("game1"));
    EXPECT_TRUE(leaving.nothingLive());
    run.frames(20);
    EXPECT_TRUE(run.quiet());
    EXPECT_EQ(run.plays("bgm1", "bg"), 1) << "the music carries on into the carousel";
    run.frames(30);
    EXPECT_EQ(run.game().currentLabel(), "game1");
}

// A child taps the start button as soon as it stands still: by then the
// title must take the tap.
TEST_F(ScreenFlow, TheStartButtonTakesATapOnceItStandsStill) {
    skipSplash();
    auto title = run.onGame("title");
    ASSERT_TRUE(run.until([&] { return title->getChildByName("bt") != nullptr; }));
    auto bt = title->getChildByName("bt");
    double scale = -1;
    ASSERT_TRUE(run.until([&] {
        bool still = bt->scaleX() == scale;
        scale = bt->scaleX();
        return still;
    }));
    int tappedAt = title->currentFrame();
    run.tap(*bt);
    ASSERT_TRUE(run.untilLabel("game1")) << "the tap at title frame " << tappedAt << " was dropped";
}

TEST_F(ScreenFlow, TheRoadOfOneAnimal) {
    toCarousel();
    auto card1 = [&] { return run.onGame("carousel")->getChild<Container>("box")->getChildByName("bt1"); };

    // Carousel to the workshop and back.
    Leaving carousel(run.onGame("carousel"));
    tapInto(*card1(), "game2");  // where the parts fly in and scraps wait to fall
    EXPECT_TRUE(carousel.nothingLive());
    EXPECT_EQ(run.plays("bgm2", "bg"), 1);
    auto workshop = run.onGame("workshop");
    auto bts = workshop->getChild<Container>("bts");
    EXPECT_EQ(workshop->getChildByName("maker")->symbolName(), "Maker1") << "the chosen animal's craft set";
    Leaving leftWorkshop(workshop);
    tapThrough(*bts->getChildByName("btback"), "game1");
    EXPECT_TRUE(leftWorkshop.nothingLive());

    // Workshop to the scene: the animal made there goes with it.
    tapInto(*card1(), "game2");
    workshop = run.onGame("workshop");
    test::CraftHands hands(*run.rt, [&](int n) { run.frames(n); });
    run.ms(2000);
    hands.cutAll();
    hands.glueAll();
    hands.paintAll();
    tapThrough(*workshop->getChild<Container>("bts")->getChildByName("btnext"), "sgame1");
    EXPECT_TRUE(run.root->props().object("animal"));

    // The scene is won: the popup shows the elephant.
    auto scene = run.onGame("scene1");
    auto popup = run.onGame("winMc");
    EXPECT_NEAR(scene->getChildByName("btback")->x(),
                visibleLeft(*scene) + scene->getChildByName("btback")->width() / 2 + 10, 1e-9);
    winElephant(*scene);
    ASSERT_TRUE(run.until([&] { return popup->visible(); }, 90));
    EXPECT_EQ(popup->getChild<Container>("con")->getChild<Container>("amc")->getChildAt(0)->name(), "eleMc");
    run.ms(600);

    EXPECT_TRUE(run.quiet()) << "the popup at rest";

    // Play again rebuilds the scene through "empty".
    Leaving firstVisit(scene);
    auto con = popup->getChild<Container>("con");
    run.tap(*con->getChildByName("bt1"));
    ASSERT_TRUE(run.until([&] { return run.onGame("scene1") != scene; }));
    EXPECT_EQ(run.game().currentLabel(), "sgame1");
    EXPECT_TRUE(firstVisit.nothingLive());
    run.frames(20);
    EXPECT_TRUE(run.quiet());

    // Won again; back to the animals, with animal 1 in front.
    scene = run.onGame("scene1");
    winElephant(*scene);
    ASSERT_TRUE(run.until([&] { return popup->visible(); }, 90));
    run.ms(600);
    Leaving secondVisit(scene);
    tapThrough(*con->getChildByName("bt2"), "game1");
    EXPECT_TRUE(secondVisit.nothingLive());
    EXPECT_TRUE(card1()->visible());

    // And back to the title, which starts its music again.
    Leaving last(run.onGame("carousel"));
    tapThrough(*run.onGame("carousel")->getChildByName("btback"), "start");
    EXPECT_TRUE(last.nothingLive());
    EXPECT_EQ(run.plays("bgm1", "bg"), 2);
    EXPECT_TRUE(bar->visible());
}

TEST_F(ScreenFlow, TheBackgroundSilencesTheGameUntilItComesBack) {
    skipSplash();
    auto music = SoundPlayControl::playback("bg");
    EXPECT_EQ(music->sound(), "bgm1");
    run.rt->postActivate(false);
    run.frames(1);
    EXPECT_TRUE(SoundPlayControl::muted());
    EXPECT_EQ(music->volume(), 0);
    SoundPlayControl::playSoundMethod("bg", "bgm2");
    EXPECT_EQ(SoundPlayControl::playback("bg"), music) << "nothing starts in the background";

    run.rt->audio().setMasterVolume(0.5);
    run.rt->postActivate(true);
    run.frames(1);
    EXPECT_FALSE(SoundPlayControl::muted());
    EXPECT_EQ(run.rt->audio().masterVolume(), 1);
    EXPECT_EQ(music->volume(), SoundPlayControl::bgvol()) << "back at the settings' volume";
    EXPECT_FALSE(music->stopped());

    // Music turned down to nothing stays silent after the background.
    SoundPlayControl::vol_bg(0);
    run.rt->postActivate(false);
    run.frames(1);
    run.rt->postActivate(true);
    run.frames(1);
    EXPECT_EQ(music->volume(), 0);
}

TEST_F(ScreenFlow, TheRabbitSceneLeavesWithItsOwnMusic) {
    toCarousel();
    run.root->props().set("doid", 6);
    run.game().gotoAndStop("sgame6");
    auto scene = run.onGame("scene6");
    Leaving leaving(scene);
    int bgm2 = run.plays("bgm2", "bg");
    tapThrough(*scene->getChildByName("btback"), "game1");
    EXPECT_EQ(run.plays("bgm2", "bg"), bgm2 + 1);
    EXPECT_TRUE(leaving.nothingLive());
}

}  // namespace
}  // namespace cz

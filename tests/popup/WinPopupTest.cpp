// The finished-animal popup on the real library: its timing after a win, the
// cancelling by the carousel, overlapping shows, and where its two buttons lead.
#include <gtest/gtest.h>

#include "shell/CarouselScreen.h"
#include "shell/DoneEffect.h"
#include "shell/WinPopup.h"
#include "tests/support/GameRun.h"

namespace cz::test {
namespace {

constexpr int kTwoSeconds = 60;    // frames at 30 per second
constexpr int kScreenChange = 40;  // frames a change of screen under the veil may take

// The game on a won play scene, the popup and the effect it drives.
struct WonScene {
    explicit WonScene(GameRun& g, const std::string& scene = "sgame3") : g(g) {
        g.goTo(scene);
        popup = g.game().getChild<WinPopup>("winMc");
        effect = g.game().getChild<DoneEffect>("donemov");
        if (!popup || !effect) throw std::runtime_error("the game clip has no winMc or donemov");
    }
    GameRun& g;
    std::shared_ptr<WinPopup> popup;
    std::shared_ptr<DoneEffect> effect;

    MovieClip& box() const { return *popup->getChild<MovieClip>("con"); }
    MovieClip& holder() const { return *box().getChild<MovieClip>("amc"); }
    bool holdsOnly(const DisplayObjectPtr& c) const {
        return holder().numChildren() == 1 && holder().getChildAt(0) == c;
    }
    // Shows `c` and waits until the box has bounced in.
    void showAndWait(const DisplayObjectPtr& c) {
        popup->show(c);
        g.frames(kTwoSeconds + 20);
    }
};

TEST(WinPopup, BouncesInWithTheCharacterTwoSecondsAfterTheEffectStarts) {
    FittedGame g;
    WonScene won(g);
    auto character = std::make_shared<MovieClip>();
    won.popup->show(character, 0.8);
    EXPECT_TRUE(won.effect->visible());
    EXPECT_TRUE(won.effect->isPlaying());
    EXPECT_FALSE(won.popup->visible());

    g.frames(kTwoSeconds - 2);
    EXPECT_FALSE(won.popup->visible());
    EXPECT_EQ(g.plays("win", "warn"), 1);
    g.frames(4);
    ASSERT_TRUE(won.popup->visible());
    EXPECT_TRUE(won.holdsOnly(character));
    EXPECT_DOUBLE_EQ(character->x(), 0);
    EXPECT_DOUBLE_EQ(character->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(character->scaleY(), 0.8);
    EXPECT_LT(won.box().scaleX(), 1.27);

    g.frames(16);
    EXPECT_DOUBLE_EQ(won.box().scaleX(), 1.27);
    EXPECT_DOUBLE_EQ(won.box().scaleY(), 1.27);
    // The effect has run once and put itself away.
    EXPECT_FALSE(won.effect->visible());
    EXPECT_FALSE(won.effect->isPlaying());
    EXPECT_EQ(g.plays("win", "warn"), 1);
}

TEST(WinPopup, CarouselCancelsAShowStillPending) {
    FittedGame g;
    WonScene won(g);
    auto character = std::make_shared<MovieClip>();
    won.popup->show(character);
    g.frames(kTwoSeconds / 2);
    g.goTo("game1");
    EXPECT_FALSE(won.effect->visible());
    g.frames(kTwoSeconds * 2);
    EXPECT_FALSE(won.popup->visible());
    EXPECT_EQ(won.holder().numChildren(), 0);
}

TEST(WinPopup, SecondShowWhilePendingBringsEachCharacterInTurn) {
    FittedGame g;
    WonScene won(g);
    auto first = std::make_shared<MovieClip>(), second = std::make_shared<MovieClip>();
    won.popup->show(first);
    g.frames(kTwoSeconds / 2);
    won.popup->show(second);
    g.frames(kTwoSeconds / 2 + 2);
    EXPECT_EQ(g.plays("win", "warn"), 2);  // the effect started over
    EXPECT_TRUE(won.popup->visible());
    EXPECT_TRUE(won.holdsOnly(first));
    g.frames(kTwoSeconds / 2);
    EXPECT_TRUE(won.holdsOnly(second));
}

TEST(WinPopup, PlayAgainRebuildsTheSceneAndKeepsThePainting) {
    FittedGame g;
    auto painted = std::make_shared<MovieClip>();
    g.root->props().set("animal", painted);
    WonScene won(g);
    auto before = g.screen();
    won.showAndWait(std::make_shared<MovieClip>());
    auto& box = won.box();
    // Taps after the first are dropped while the change runs.
    g.tap(*box.getChildByName("bt1"));
    g.tap(*box.getChildByName("bt1"));
    g.tap(*box.getChildByName("bt2"));
    g.frames(15);
    EXPECT_EQ(g.game().currentLabel(), "sgame3");
    EXPECT_NE(g.screen(), before);
    EXPECT_TRUE(before->isDisposed());
    EXPECT_FALSE(won.popup->visible());
    EXPECT_EQ(g.root->props().object("animal"), painted);
    g.frames(30);
    EXPECT_EQ(g.game().currentLabel(), "sgame3");
}

TEST(WinPopup, BackOpensTheCarouselOnTheAnimalJustPlayedWithTheMusicUnchanged) {
    FittedGame g;
    g.root->props().set("doid", 3);
    WonScene won(g);
    won.showAndWait(std::make_shared<MovieClip>());
    int music = g.plays("bgm1", "bg") + g.plays("bgm2", "bg");
    g.tap(*won.box().getChildByName("bt2"));
    ASSERT_TRUE(g.untilLabel("game1", kScreenChange));
    EXPECT_EQ(g.game().getChild<CarouselScreen>("carousel")->cid(), 3);
    EXPECT_FALSE(won.popup->visible());
    EXPECT_EQ(g.plays("bgm1", "bg") + g.plays("bgm2", "bg"), music);
}

}  // namespace
}  // namespace cz::test

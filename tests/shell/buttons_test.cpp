// What a child hears and sees when tapping: every button of the game (each
// symbol whose class is a squash button, from the real library with every
// module installed) answers a press with one "click" on "games"; the animals
// of the title hop with their own sounds, one at a time, while the title
// waits for its start button as before.
#include <gtest/gtest.h>

#include <set>

#include "app/GameInstall.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "game/PartPath.h"
#include "game/SquashButton.h"
#include "shell/TitleScreen.h"
#include "tests/support/GameRun.h"

namespace cz::test {
namespace {

int plays(Runtime& rt, const std::string& sound, const std::string& channel) {
    int n = 0;
    for (auto& e : dynamic_cast<RecordingAudioDevice&>(rt.audio()).entries())
        n += e.event == "play" && e.sound == sound && e.tag == channel;
    return n;
}

TEST(Buttons, EveryButtonOfTheGameAnswersAPressWithOneClick) {
    Runtime rt;
    ASSERT_TRUE(rt.library().loadDirectory("assets/library")) << rt.library().errorText();
    installGame(rt);
    int buttons = 0;
    for (const std::string& symbol : rt.library().classSymbols()) {
        if (!dynamic_cast<SquashButton*>(rt.library().prototype(symbol).get())) continue;
        SCOPED_TRACE(symbol);
        ++buttons;
        auto button = rt.library().create(symbol);
        rt.stage().addChild(button);
        button->setPosition(540, 960);
        button->setVisible(true);  // some hide themselves until a screen shows them
        int before = plays(rt, "click", "games");
        // The press is what sounds; the release lands beside the button, so no handler runs here.
        Point p = stageCentre(*button);
        rt.stage().pointerDown(p.x, p.y);
        rt.step();
        rt.stage().pointerUp(1, 1);
        EXPECT_EQ(plays(rt, "click", "games"), before + 1);
        rt.stage().removeChild(button.get());
    }
    EXPECT_GE(buttons, 10) << "the shell's, the overlay's, the bar's, the settings' and the scenes' buttons";
}

TEST(TitleAnimals, HopWithTheirOwnSoundsOneAtATimeWhileTheTitleWaits) {
    FittedGame g;
    ASSERT_TRUE(g.untilLabel("start"));
    auto title = g.onGame("title");
    ASSERT_TRUE(g.until([&] { return title->currentFrame() == TitleScreen::kIntroFrames; }));
    auto animal = [&](int n) { return findPartAs<MovieClip>(title, "parade.a" + std::to_string(n)); };
    std::set<std::string> sounds;
    for (int n = 1; n <= TitleScreen::ANIMALS; ++n) {
        SCOPED_TRACE(n);
        auto hopper = animal(n);
        ASSERT_TRUE(hopper);
        std::string sound = findPart(hopper, "body")->props().text("sound");
        ASSERT_FALSE(sound.empty());
        sounds.insert(sound);
        int before = plays(*g.rt, sound, "games");
        g.tap(*hopper);
        EXPECT_TRUE(hopper->isPlaying()) << "it hops";
        EXPECT_EQ(plays(*g.rt, sound, "games"), before + 1);
        auto other = animal(n % TitleScreen::ANIMALS + 1);
        g.tap(*other);
        EXPECT_FALSE(other->isPlaying()) << "one at a time";
        ASSERT_TRUE(g.until([&] { return !hopper->isPlaying(); }, 60)) << "it lands";
    }
    EXPECT_EQ(sounds.size(), size_t(TitleScreen::ANIMALS)) << "each its own";
    EXPECT_EQ(g.plays("click", "games"), 0) << "an animal is no button";
    EXPECT_EQ(title->currentFrame(), TitleScreen::kIntroFrames);
    g.tap(*title->getChildByName("bt"));
    EXPECT_TRUE(g.untilLabel("game1"));
}

}  // namespace
}  // namespace cz::test

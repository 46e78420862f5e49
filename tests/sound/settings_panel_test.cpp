// The settings panel from the real library, on a 1080 x 1920 stage at the
// origin: its set-up volumes, the sliders' mapping under presses and drags,
// and opening and closing.
#include <gtest/gtest.h>

#include "engine/host/Runtime.h"
#include "sound/SoundModule.h"
#include "sound/SoundPlayControl.h"
#include "sound/settings/SettingsModule.h"
#include "sound/settings/SettingsPanel.h"

namespace cz {
namespace {

class SettingsPanelTest : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can use panel without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(rt.library().loadDirectory("assets/library")) << rt.library().errorText();
        installSoundChannels(rt);
        installSettings(rt);
        panel = rt.library().createAs<SettingsPanel>(SettingsPanel::SYMBOL);
        ASSERT_TRUE(panel);
        rt.stage().addChild(panel);
    }
    std::shared_ptr<MovieClip> bar(int n) {
        return panel->getChild<Container>("box")->getChild<MovieClip>("bar" + std::to_string(n));
    }
    // The knob's x in track units, which run from -230 to 230; the volume is (x + 230) / 460.
    double knob(int n) { return bar(n)->getChildByName("bt")->x(); }
    // A stage point at x (track units) on the middle line of bar n.
    Point onBar(int n, double x) { return bar(n)->localToGlobal({x, 0}); }
    // Thirty frames are enough for the slide-in to end, so that presses meet the bars at rest.
    void open() {
        panel->show();
        for (int i = 0; i < 30; ++i) rt.step();
    }

    // Declared before panel, so the fixture lets go of the panel first and the runtime is
    // destroyed last.
    Runtime rt;
    std::shared_ptr<SettingsPanel> panel;
};

TEST_F(SettingsPanelTest, SetUpFixesTheStartVolumesAndHides) {
    EXPECT_FALSE(panel->visible());
    EXPECT_DOUBLE_EQ(knob(1), -144.7);
    EXPECT_DOUBLE_EQ(knob(2), -120);
    // From the knobs: (-144.7 + 230) / 460 = 0.1854 for the music and (-120 + 230) / 460 = 0.2391
    // for the effects.
    EXPECT_NEAR(SoundPlayControl::bgvol(), 0.1854, 1e-4);
    EXPECT_NEAR(SoundPlayControl::gamevol(), 0.2391, 1e-4);
    SoundPlayControl::playSoundMethod("bg", "bgm1");
    EXPECT_NEAR(SoundPlayControl::playback("bg")->volume(), 0.1854, 1e-4);
}

TEST_F(SettingsPanelTest, APressSetsItsSliderOnly) {
    open();
    struct Case {
        int bar;
        double x, volume;
    };
    // The cases run on one panel, each starting from what the last one left. -260 and 260 lie
    // beyond the track, so they clamp to its ends; 115 gives 345 / 460 = 0.75.
    for (Case c : {Case{1, -260, 0}, Case{1, 0, 0.5}, Case{1, 115, 0.75}, Case{2, 260, 1}, Case{2, -230, 0}}) {
        SCOPED_TRACE(testing::Message() << "bar" << c.bar << " at " << c.x);
        double otherBefore = c.bar == 1 ? SoundPlayControl::gamevol() : SoundPlayControl::bgvol();
        Point p = onBar(c.bar, c.x);
        rt.stage().pointerDown(p.x, p.y);
        rt.stage().pointerUp(p.x, p.y);
        EXPECT_NEAR(c.bar == 1 ? SoundPlayControl::bgvol() : SoundPlayControl::gamevol(), c.volume, 1e-9);
        EXPECT_NEAR(knob(c.bar), std::clamp(c.x, -230.0, 230.0), 1e-9);
        // Compared exactly, since the other slider's volume should not be written at all.
        EXPECT_EQ(c.bar == 1 ? SoundPlayControl::gamevol() : SoundPlayControl::bgvol(), otherBefore);
    }
}

TEST_F(SettingsPanelTest, ADragPastTheEndsHoldsTheKnobThereUntilTheRelease) {
    open();
    Point p = onBar(1, 0);
    Stage& stage = rt.stage();
    stage.pointerDown(p.x, p.y);
    // The drag follows the pointer over the whole stage; y plays no part, and x is clamped to the
    // track.
    stage.pointerMove(2000, 60);  // far right, off the panel and the bar
    EXPECT_DOUBLE_EQ(knob(1), 230);
    EXPECT_DOUBLE_EQ(SoundPlayControl::bgvol(), 1);
    stage.pointerMove(-400, 1900);
    EXPECT_DOUBLE_EQ(knob(1), -230);
    EXPECT_DOUBLE_EQ(SoundPlayControl::bgvol(), 0);
    stage.pointerUp(-400, 1900);
    // Back over the middle of the bar, but after the release: a drag still active would set the
    // volume to 0.5.
    stage.pointerMove(p.x, p.y);
    EXPECT_DOUBLE_EQ(knob(1), -230);
    EXPECT_DOUBLE_EQ(SoundPlayControl::bgvol(), 0);
}

TEST_F(SettingsPanelTest, OpensWithASlideInAndClosesOnTheDimLayer) {
    auto box = panel->getChildByName("box");
    auto dark = panel->getChildByName("dark");
    open();
    EXPECT_TRUE(panel->visible());
    EXPECT_DOUBLE_EQ(box->y(), 0);
    EXPECT_DOUBLE_EQ(dark->alpha(), 1);

    for (int i = 0; i < 5; ++i) rt.step();
    panel->show();  // again while open: the slide-in starts over
    // Read before any frame runs, so show() itself must put the box and the dim layer back to
    // their starting state.
    EXPECT_DOUBLE_EQ(box->y(), -1200);
    EXPECT_DOUBLE_EQ(dark->alpha(), 0);

    for (int i = 0; i < 30; ++i) rt.step();
    rt.stage().pointerDown(540, 200);  // the dim layer above the card
    // The press alone closes the panel, with no release and no further frame.
    EXPECT_FALSE(panel->visible());
    EXPECT_DOUBLE_EQ(knob(1), -144.7);
}

}  // namespace
}  // namespace cz

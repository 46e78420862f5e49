// The picture a window keeps (repainted where the stage changed) against the
// same frame drawn from scratch, through the whole shell: the splash, the
// title idling, carousel swipes, screen changes under the veil, an animal's
// whole craft in the workshop (slits cut into the sheet, pieces glued,
// strokes of many moves painted across the parts' edges) and its scene
// wearing the painting: the monkey's tower climbed to the banana and the
// popup with its turning rays, the frog's pond, the bird's meadow; and the
// frog's day change, a background fading in over another from its kept layer.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/host/ScriptRunner.h"
#include "engine/render/Screenshot.h"
#include "engine/render/StagePicture.h"
#include "engine/render/cairo/CairoPicture.h"
#include "scenes/frog/FrogScene.h"
#include "tests/support/GameRun.h"

namespace cz::test {
namespace {

// Antialiased edge pixels may differ where a repainted rectangle cuts through
// an edge; a piece missing, stale or misplaced changes far more.
constexpr int kStrayPixels = 80;

struct Mismatch {
    int stray = 0;  // pixels off by more than a little in some channel
    Rect where;     // around them
};

Mismatch compare(const BitmapData& a, const BitmapData& b) {
    Mismatch m;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Argb p = a.data()[size_t(y) * a.width() + x], q = b.data()[size_t(y) * b.width() + x];
            int worst = 0;
            for (int s = 0; s < 32; s += 8) worst = std::max(worst, std::abs(int(p >> s & 255) - int(q >> s & 255)));
            if (worst <= 8) continue;
            ++m.stray;
            m.where = m.where.united({double(x), double(y), 1, 1});
        }
    return m;
}

struct Walk {
    const char* name;
    const char* script;  // run from tests/scripts, whose roads it includes
};
void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class ScreenPicture : public ::testing::TestWithParam<Walk> {};

TEST_P(ScreenPicture, TheKeptPictureOfEveryFrameOfTheWalkMatchesAFullRedraw) {
    const int W = 1080, H = 1920;
    GameRun g(W, H);
    ASSERT_TRUE(g.start());
    CairoPicture reference(W, H);
    StagePicture picture(reference.fonts);
    std::vector<Rect> damage;
    bool full = false;
    int frame = 0, checked = 0;
    auto check = [&](const char* when) {
        drawStage(reference.renderer, g.rt->stage(), reference.canvas, 1, Color::fromRgb(0xFFFFFF));
        Mismatch m = compare(*picture.pixels(), reference.picture);
        ++checked;
        EXPECT_LE(m.stray, kStrayPixels) << when << " frame " << frame << " (screen " << g.game().currentLabel()
                                         << "): around " << m.where.x << "," << m.where.y << " " << m.where.width << "x"
                                         << m.where.height;
    };
    std::ostringstream log;
    ScriptRunner runner(*g.rt, g.root, log);
    runner.setScriptFolder("tests/scripts");
    runner.setFrameHook([&] {
        ++frame;
        picture.render(g.rt->stage(), damage, full);
        // Nothing on it drawn near its transform: it must be exact now.
        if (picture.renderer().stats().inexact == 0 && frame % 3 == 0) check("as drawn");
        if (frame % 10 == 0) {
            // The same frame again until whatever was drawn near its transform
            // has settled (a painting at rest takes a few frames to be drawn
            // exact where it came to rest).
            for (int again = 0; again < 8 && (again == 0 || picture.renderer().stats().inexact > 0); ++again)
                picture.render(g.rt->stage(), damage, full);
            check("settled");
        }
    });
    EXPECT_EQ(runner.run(GetParam().script), ScriptRunner::Passed) << log.str();
    EXPECT_GT(checked, 100);
}

// The monkey's road climbs its tower to the popup; the frog's and the bird's
// wear their paintings in their scenes (the bird's wing a snapshot).
// (the frog's and the bird's from the carousel to their scenes).
INSTANTIATE_TEST_SUITE_P(
    Walks, ScreenPicture,
    ::testing::Values(Walk{"monkey_wins", "include monkey_wins.txt\n"},
                      Walk{"craft_frog",
                           "include roads/to_carousel.txt\n"
                           "drag 900 900 300 900 10\nframes 20\ndrag 900 900 300 900 10\nframes 20\n"
                           "tap @root.game.carousel.box.bt3:center\n"
                           "include roads/craft_frog.txt\n"},
                      Walk{"craft_bird",
                           "include roads/to_carousel.txt\n"
                           "drag 900 900 300 900 10\nframes 20\ndrag 900 900 300 900 10\nframes 20\n"
                           "drag 900 900 300 900 10\nframes 20\n"
                           "tap @root.game.carousel.box.bt4:center\n"
                           "include roads/craft_bird.txt\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The frog's day change: the new background fades in over the old one for a
// second, composed from the layer it keeps while only its alpha changes, and
// every frame of it is the picture a full redraw makes.
TEST(ScreenPictureFade, TheFrogsDayChangeIsComposedFromItsKeptLayerAndMatchesAFullRedraw) {
    const int W = 1080, H = 1920;
    FittedGame g(W, H);
    g.goTo("sgame3");
    g.frames(2);
    auto scene = g.onGame<FrogScene>("scene3");
    ASSERT_TRUE(scene);
    CairoPicture reference(W, H);
    StagePicture picture(reference.fonts);
    std::vector<Rect> damage;
    bool full = false;
    auto frame = [&] {
        g.frames(1);
        picture.render(g.rt->stage(), damage, full);
    };
    // The fourth insect held on the tongue's tip once it is out: a sunny kind
    // in the rain.
    for (int n = 1; n <= 4; ++n) scene->getChild<MovieClip>("t" + std::to_string(n))->props().set("state", 2);
    g.press(540, 700);
    frame();
    g.release(540, 700);
    for (int i = 0; i < 60 && !scene->tongueCycle().catches(); ++i) frame();
    ASSERT_TRUE(scene->tongueCycle().catches());
    MovieClip& insect = *scene->getChild<MovieClip>("t4");
    insect.gotoAndStop(2);
    insect.setVisible(true);
    insect.props().set("state", int(FrogScene::FLYING));
    insect.props().set("speedx", 0);
    Point tip = scene->getChild<MovieClip>("she")->getChildByName("rect")->localToGlobal({0, 0});
    Point at = scene->globalToLocal(tip);
    insect.setPosition(at.x, at.y);
    for (int i = 0; i < 60 && scene->currentDay() != 2; ++i) frame();
    ASSERT_EQ(scene->currentDay(), 2);
    // Each frame of it, once the breathing frog drawn near its pose has settled.
    int fading = 0, composed = 0;
    while (scene->nowBackground().alpha() < 1 && fading < 120) {
        frame();
        ++fading;
        composed += picture.renderer().stats().composed > 0;
        for (int again = 0; again < 8 && picture.renderer().stats().inexact > 0; ++again)
            picture.render(g.rt->stage(), damage, full);
        drawStage(reference.renderer, g.rt->stage(), reference.canvas, 1, Color::fromRgb(0xFFFFFF));
        Mismatch m = compare(*picture.pixels(), reference.picture);
        EXPECT_LE(m.stray, kStrayPixels) << "frame " << fading << " of the fade: around " << m.where.x << ","
                                         << m.where.y << " " << m.where.width << "x" << m.where.height;
    }
    // Drawn the frame it starts and kept the next, composed from then on but
    // in the last, where it is opaque and no layer any more.
    EXPECT_GE(composed, fading - 3) << "of " << fading;
}

}  // namespace
}  // namespace cz::test

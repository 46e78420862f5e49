// The damage-tracking renderer against a full redraw: after every kind of
// change the kept picture must match a picture drawn from scratch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/host/Runtime.h"
#include "engine/render/cairo/CairoPicture.h"

namespace cz {
namespace {

// Antialiased edge pixels may differ where cached pieces meet (a clip edge over
// a blitted raster; appended strokes overlap their soft edges at each joint).
// A real fault (a piece missing, stale or misplaced) changes far more pixels.
constexpr int kStrayPixels = 80;

struct Difference {
    int worst = 0;  // largest channel difference
    int stray = 0;  // pixels off by more than a little
};

class IncrementalTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.setBackground(Color::fromRgb(0xF4F1EA));
        auto bg = std::make_shared<Shape>();
        bg->graphics().beginPaintFill([] {
            Paint p;
            p.kind = Paint::Kind::Linear;
            p.p0 = {0, 0};
            p.p1 = {0, 300};
            p.stops = {{0, Color::fromRgb(0xBDE8FF)}, {1, Color::fromRgb(0xE9F8FF)}};
            return p;
        }());
        bg->graphics().drawRect(0, 0, 400, 300);
        rt.stage().addChild(bg);
        group = std::make_shared<Sprite>();
        rt.stage().addChild(group);
        ball = std::make_shared<Shape>();
        ball->graphics().lineStyle(6, 0x4A3B2F);
        ball->graphics().beginFill(0xFF8A3D);
        ball->graphics().drawCircle(0, 0, 40);
        ball->setPosition(100.25, 100.5);
        group->addChild(ball);
        brush = std::make_shared<Shape>();
        brush->graphics().lineStyle(18, 0x6CC24A);
        brush->graphics().moveTo(200, 200);
        group->addChild(brush);
        label = std::make_shared<TextField>();
        label->setText("12 + 7");
        label->setSize(30);
        label->setPosition(250, 40);
        rt.stage().addChild(label);
    }

    // The kept picture against a fresh full redraw.
    Difference mismatch() {
        BitmapData fresh(400, 300, false);
        CairoCanvas c(fresh);
        c.clear(Color::fromRgb(0xF4F1EA));
        for (auto& k : rt.stage().children()) renderer.renderFull(*k, c, Matrix{});
        Difference d;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                Argb a = kept.getPixel32(x, y), b = fresh.getPixel32(x, y);
                int px = 0;
                for (int s = 0; s < 32; s += 8) px = std::max(px, std::abs(int(a >> s & 255) - int(b >> s & 255)));
                d.worst = std::max(d.worst, px);
                d.stray += px > 8;
            }
        return d;
    }

    Runtime rt{[] {
        RuntimeSetup s;
        s.stageWidth = 400;
        s.stageHeight = 300;
        return s;
    }()};
    CairoPicture drawn{400, 300};
    DisplayRenderer& renderer = drawn.renderer;
    CairoCanvas& canvas = drawn.canvas;
    const BitmapData& kept = drawn.picture;
    std::shared_ptr<Sprite> group;
    std::shared_ptr<Shape> ball, brush;
    std::shared_ptr<TextField> label;
};

TEST_F(IncrementalTest, EveryKindOfChangeMatchesAFullRedraw) {
    renderer.render(rt.stage(), canvas);
    ASSERT_LE(mismatch().worst, 2);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    std::vector<Change> changes = {
        {"move by whole pixels", [&] { ball->setPosition(140.25, 120.5); }},
        {"move by a fraction", [&] { ball->setX(141.6); }},
        {"scale and rotate",
         [&] {
             ball->setScale(1.3);
             ball->setRotation(30);
         }},
        {"fade a container", [&] { group->setAlpha(0.5); }},
        {"append brush strokes",
         [&] {
             brush->graphics().lineTo(260, 230);
             brush->graphics().lineTo(300, 180);
         }},
        {"more strokes", [&] { brush->graphics().lineTo(330, 260); }},
        {"hide", [&] { ball->setVisible(false); }},
        {"show", [&] { ball->setVisible(true); }},
        {"change text", [&] { label->setText("3 + 4"); }},
        {"mask the group",
         [&] {
             auto m = std::make_shared<Shape>();
             m->graphics().beginFill(0);
             m->graphics().drawRect(120, 80, 200, 200);
             rt.stage().addChild(m);
             group->setMask(m);
         }},
        {"remove a child", [&] { group->removeChild(ball); }},
        {"clear the brush", [&] { brush->graphics().clear(); }},
        {"move the whole group", [&] { group->setPosition(-30, 10); }},
    };
    for (auto& c : changes) {
        c.apply();
        renderer.render(rt.stage(), canvas);
        // A shape changing frame after frame may be drawn from a pose rounded
        // by a fraction of a pixel; one still frame later it is exact again.
        renderer.render(rt.stage(), canvas);
        EXPECT_LE(mismatch().stray, kStrayPixels) << c.what;
    }
}

TEST_F(IncrementalTest, AShapeTurningEveryFrameReusesItsPosesAndSettlesExact) {
    renderer.render(rt.stage(), canvas);
    size_t made = 0, reused = 0;
    for (int loop = 0; loop < 3; ++loop)
        for (int step = 0; step < 8; ++step) {
            ball->setRotation(step * 4.0);
            renderer.render(rt.stage(), canvas);
            if (loop == 2) {
                made += renderer.stats().rasterised;
                reused += renderer.stats().reused;
            }
        }
    EXPECT_EQ(made, 0u) << "every pose of the loop was made in its first rounds";
    EXPECT_GT(reused, 0u);
    renderer.render(rt.stage(), canvas);  // held still
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

TEST_F(IncrementalTest, AnUnchangedFrameRepaintsNothing) {
    renderer.render(rt.stage(), canvas);
    EXPECT_TRUE(renderer.render(rt.stage(), canvas).empty());
}

TEST_F(IncrementalTest, AMovedObjectRepaintsOnlyAroundItsOldAndNewPlaces) {
    renderer.render(rt.stage(), canvas);
    ball->setX(ball->x() + 10);
    auto rects = renderer.render(rt.stage(), canvas);
    ASSERT_FALSE(rects.empty());
    double area = 0;
    for (auto& r : rects) area += r.width * r.height;
    EXPECT_LT(area, 140.0 * 120);
}

TEST_F(IncrementalTest, AppendedStrokesAreDrawnOntoTheKeptRaster) {
    brush->graphics().lineTo(260, 230);
    renderer.render(rt.stage(), canvas);
    brush->graphics().lineTo(270, 240);  // grows: the raster is made again, with room
    renderer.render(rt.stage(), canvas);
    for (int i = 0; i < 5; ++i) {
        brush->graphics().lineTo(280 + 8 * i, 236 - 6 * i);
        renderer.render(rt.stage(), canvas);
        EXPECT_EQ(renderer.stats().rasterised, 0u) << i;
        EXPECT_EQ(renderer.stats().appended, 1u) << i;
    }
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

}  // namespace
}  // namespace cz

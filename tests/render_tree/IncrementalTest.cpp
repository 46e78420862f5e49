// The damage-tracking renderer against a full redraw: after every kind of
// change the kept picture must match a picture drawn from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/host/Runtime.h"
#include "engine/render/cairo/CairoPicture.h"

namespace cz {
namespace {

// Antialiased edge pixels may differ where cached pieces meet (a clip edge over
// a blitted raster). A real fault (a piece missing, stale or misplaced)
// changes far more pixels.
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
        {"put a removed child back where it was",
         [&] {
             group->setMask(nullptr);
             group->addChild(ball);
         }},
        {"hide the group", [&] { group->setVisible(false); }},
        {"show it again where it was", [&] { group->setVisible(true); }},
        {"move the group off the screen", [&] { group->setX(900); }},
        {"bring it back", [&] { group->setX(-30); }},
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

TEST_F(IncrementalTest, AGroupFadingFrameAfterFrameShowsItsChildrenFromTheirPictures) {
    renderer.render(rt.stage(), canvas);
    for (int step = 1; step <= 10; ++step) {
        group->setAlpha(step / 10.0);
        renderer.render(rt.stage(), canvas);
        if (step == 1) continue;  // the first repaint pictures what was only drawn
        EXPECT_EQ(renderer.stats().rasterised, 0u) << step;
        EXPECT_EQ(renderer.stats().direct, 0u) << step;
        if (step == 5) {
            EXPECT_LE(mismatch().stray, kStrayPixels);
        }
    }
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

// A group whose content is unchanged while its alpha moves is one composite
// of the layer it was last composed from, and that layer is dropped as soon
// as anything in it, its place, its mask or what shows of it changes.
TEST_F(IncrementalTest, AGroupFadingWithItsContentUnchangedIsOneCompositeOfItsKeptLayer) {
    brush->graphics().lineTo(330, 260);
    brush->graphics().lineTo(230, 130);
    // Masked inside the layer, over the ball: the group is one piece on the screen.
    auto spot = std::make_shared<Shape>();
    spot->graphics().beginFill(0x3DB2FF);
    spot->graphics().drawRect(120, 20, 120, 120);
    auto round = std::make_shared<Shape>();
    round->graphics().beginFill(0);
    round->graphics().drawCircle(180.3, 80.6, 47.5);
    group->addChild(spot);
    group->addChild(round);
    spot->setMask(round);
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(40, 40, 300, 220);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    std::vector<Change> changes = {
        {"first shown", [] {}},
        {"a child moves", [&] { ball->setX(120.4); }},
        {"the brush grows", [&] { brush->graphics().lineTo(360, 120); }},
        {"the masked child's mask moves", [&] { round->setX(6.5); }},
        {"the group moves", [&] { group->setPosition(-12.5, 7); }},
        {"the group is masked",
         [&] {
             rt.stage().addChild(mask);
             group->setMask(mask);
         }},
        {"its mask moves", [&] { mask->setX(30); }},
    };
    double alpha = 0.05;
    auto fade = [&] {
        group->setAlpha(alpha += 0.02);
        renderer.render(rt.stage(), canvas);
    };
    for (auto& change : changes) {
        // The frame it changes and the next, which keeps the layer, draw the
        // group; from then on it is composed, as close to a full redraw as
        // when it was drawn (mostly equal to it).
        change.apply();
        int drawnWorst = 0;
        for (int frame = 0; frame < 4; ++frame) {
            fade();
            RenderStats stats = renderer.stats();  // before the full redraw counts its own
            EXPECT_EQ(stats.composed, frame < 2 ? 0u : 1u) << change.what << ", frame " << frame;
            Difference d = mismatch();
            EXPECT_EQ(d.stray, 0) << change.what << ", frame " << frame;
            if (frame < 2) {
                drawnWorst = std::max(drawnWorst, d.worst);
                continue;
            }
            EXPECT_LE(d.worst, drawnWorst) << change.what << ", frame " << frame;
            EXPECT_LE(stats.painted, 3u) << change.what << ": the background, the group and the text";
        }
    }
    // Repaints of parts of it (the text over it moves) show those parts from
    // the layer too: where the text was and where it is.
    label->setText("3 + 4");
    label->setPosition(160, 120);
    renderer.render(rt.stage(), canvas);
    EXPECT_EQ(renderer.stats().composed, 2u);
    EXPECT_EQ(mismatch().stray, 0);
    // At full alpha the group is drawn as it is and keeps no layer.
    group->setAlpha(1);
    renderer.render(rt.stage(), canvas);
    EXPECT_EQ(renderer.stats().composed, 0u);
    EXPECT_EQ(mismatch().stray, 0);
}

// A bitmap's pixels may change after it is shown (a snapshot drawn into
// again): the picture follows them, and only them.
TEST_F(IncrementalTest, ABitmapWhosePixelsChangeIsRepainted) {
    auto pixels = std::make_shared<BitmapData>(60, 40, false, 0xFF3DB2FF);
    auto picture = std::make_shared<Bitmap>(pixels);
    picture->setPosition(300, 200);
    rt.stage().addChild(picture);
    renderer.render(rt.stage(), canvas);
    pixels->fillRect({10, 10, 30, 20}, 0xFFFF5294);
    auto rects = renderer.render(rt.stage(), canvas);
    EXPECT_EQ(mismatch().stray, 0);
    double area = 0;
    for (auto& r : rects) area += r.width * r.height;
    EXPECT_LE(area, 62.0 * 42);
    EXPECT_TRUE(renderer.render(rt.stage(), canvas).empty());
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

TEST_F(IncrementalTest, AStrokeBeingPaintedKeepsItsPicture) {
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

// A shape sliding in from off the screen, by whole pixels frame after frame,
// shows whole at every step: never as much of it as was on the screen when a
// picture of it was made.
TEST_F(IncrementalTest, AShapeSlidingInFromOffTheScreenShowsWhole) {
    auto card = std::make_shared<Shape>();
    card->graphics().lineStyle(6, 0x4A3B2F);
    card->graphics().beginFill(0xFFF8EC);
    card->graphics().drawRoundRect(0, 0, 260, 120, 30);
    card->setPosition(460, 140);
    rt.stage().addChild(card);
    renderer.render(rt.stage(), canvas);
    for (int x = 440; x >= 100; x -= 20) {
        card->setX(x + 0.3);
        renderer.render(rt.stage(), canvas);
        EXPECT_LE(mismatch().stray, kStrayPixels) << x;
    }
}

TEST_F(IncrementalTest, ChildrenOfAHiddenContainerReappearWhenItIsShown) {
    renderer.render(rt.stage(), canvas);
    group->setVisible(false);
    renderer.render(rt.stage(), canvas);
    renderer.render(rt.stage(), canvas);
    group->setVisible(true);  // nothing below it changed meanwhile
    renderer.render(rt.stage(), canvas);
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

// Bounds kept of a subtree must not outlive a change made while it was hidden.
TEST_F(IncrementalTest, WhatMovedInsideAHiddenContainerShowsWhereItIsNow) {
    auto inner = std::make_shared<Sprite>();
    group->addChild(inner);
    inner->addChild(ball);
    ball->setPosition(-200, 100);  // off the screen
    renderer.render(rt.stage(), canvas);
    group->setVisible(false);
    renderer.render(rt.stage(), canvas);
    ball->setPosition(60, 220);  // onto it, while hidden
    renderer.render(rt.stage(), canvas);
    group->setVisible(true);
    renderer.render(rt.stage(), canvas);
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

TEST_F(IncrementalTest, AChildTakenOutAndPutBackAFrameLaterIsDrawnAgain) {
    renderer.render(rt.stage(), canvas);
    group->removeChild(ball);
    renderer.render(rt.stage(), canvas);
    group->addChild(ball);
    renderer.render(rt.stage(), canvas);
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

// Off the screen a subtree is neither drawn nor walked into; its bounds, kept
// in its own space, decide that without looking at its children.
TEST_F(IncrementalTest, SubtreesOffTheScreenAreCulledAndShownWhenTheyComeBack) {
    auto world = std::make_shared<Sprite>();
    for (int i = 0; i < 40; ++i) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0x3DB2FF);
        s->graphics().drawCircle(0, 0, 12);
        s->setPosition(20 + (i % 10) * 38, 20 + (i / 10) * 70);
        world->addChild(s);
    }
    world->setX(1000);
    rt.stage().addChild(world);
    renderer.render(rt.stage(), canvas);
    world->setY(1);  // the world moves, all of it still off the screen
    renderer.render(rt.stage(), canvas);
    EXPECT_EQ(renderer.stats().walked, 2u) << "the stage and the world, not its shapes";
    EXPECT_EQ(renderer.stats().rasterised, 0u);
    EXPECT_TRUE(renderer.render(rt.stage(), canvas).empty());
    world->setX(0);
    renderer.render(rt.stage(), canvas);
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

// A shape far larger than its mask, turning behind it: the damage and its
// rasters are those of the mask, and the picture is right.
TEST_F(IncrementalTest, AMaskBoundsTheDamageAndTheRastersOfWhatItMasks) {
    auto fan = std::make_shared<Shape>();
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        fan->graphics().beginFill(0xFFD23F, 0.7);
        fan->graphics().moveTo(0, 0);
        fan->graphics().lineTo(2000 * std::cos(a), 2000 * std::sin(a));
        fan->graphics().lineTo(2000 * std::cos(a + 0.2), 2000 * std::sin(a + 0.2));
        fan->graphics().endFill();
    }
    fan->setPosition(200, 150);
    auto window = std::make_shared<Shape>();
    window->graphics().beginFill(0);
    window->graphics().drawRoundRect(150, 110, 100, 80, 20);
    rt.stage().addChild(window);
    rt.stage().addChild(fan);
    fan->setMask(window);
    renderer.render(rt.stage(), canvas);
    for (int step = 1; step <= 6; ++step) {
        fan->setRotation(step * 3.0);
        auto rects = renderer.render(rt.stage(), canvas);
        double area = 0;
        for (auto& r : rects) area += r.width * r.height;
        EXPECT_LE(area, 104.0 * 84) << "step " << step;
    }
    EXPECT_LE(renderer.rasterStats().peakBytes, std::size_t(400 * 300 * 4 + 110 * 90 * 4 * 8));
    renderer.render(rt.stage(), canvas);
    EXPECT_LE(mismatch().stray, kStrayPixels);
    window->setX(40);  // the mask moves; what it shows follows
    renderer.render(rt.stage(), canvas);
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

// With room for almost nothing, rasters are freed as new ones are needed
// (least recently used first), the budget holds, and the picture stays right.
TEST_F(IncrementalTest, UnderATightRasterBudgetThePictureStaysRight) {
    renderer.setRasterBudget(200 * 1024);
    std::vector<std::shared_ptr<Shape>> dots;
    for (int i = 0; i < 30; ++i) {
        auto s = std::make_shared<Shape>();
        s->graphics().lineStyle(4, 0x4A3B2F);
        s->graphics().beginFill(0xFF8A3D + i * 40);
        s->graphics().drawRoundRect(-30, -20, 60, 40, 12);
        s->setPosition(40 + (i % 6) * 64, 40 + (i / 6) * 50);
        rt.stage().addChild(s);
        dots.push_back(s);
    }
    for (int f = 0; f < 12; ++f) {
        for (size_t i = 0; i < dots.size(); ++i) dots[i]->setRotation(double((f + i) % 5) * 6);
        renderer.render(rt.stage(), canvas);
        EXPECT_LE(renderer.rasterStats().bytes, 200u * 1024) << f;
    }
    EXPECT_GT(renderer.rasterStats().evictions, 0u);
    renderer.render(rt.stage(), canvas);
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

// A painting: one path per stroke, as the workshop's brush leaves them.
struct PaintingFixture : IncrementalTest {
    std::shared_ptr<Shape> painting = std::make_shared<Shape>();
    void SetUp() override {
        IncrementalTest::SetUp();
        painting->setPosition(150, 120);
        rt.stage().addChild(painting);
    }
    void stroke(int i) {
        auto& g = painting->graphics();
        g.lineStyle(30, i % 2 ? 0xFF5294 : 0x86C667);
        double a = i * 0.7;
        g.moveTo(60 * std::cos(a), 40 * std::sin(a));
        g.lineTo(60 * std::cos(a + 2), 40 * std::sin(a + 1.5));
        g.lineTo(30 * std::cos(a + 3), 50 * std::sin(a + 2.5));
    }
};

TEST_F(PaintingFixture, APaintingMovedTurnedAndScaledDrawsNoStrokeAgainAndRestsExact) {
    for (int i = 0; i < 120; ++i) {
        stroke(i);
        if (i % 4 == 0) renderer.render(rt.stage(), canvas);
    }
    renderer.render(rt.stage(), canvas);
    EXPECT_LE(mismatch().stray, kStrayPixels) << "painted in place";
    for (int f = 1; f <= 10; ++f) {
        painting->setRotation(f * 4.0);
        painting->setScale(1 - f * 0.03);
        painting->setX(150 + f * 3);
        renderer.render(rt.stage(), canvas);
        EXPECT_EQ(renderer.stats().direct, 0u) << f;
    }
    for (int f = 0; f < 20; ++f) renderer.render(rt.stage(), canvas);  // at rest: made exact over a few frames
    EXPECT_LE(mismatch().stray, kStrayPixels);
    stroke(200);  // painting on where it now is
    renderer.render(rt.stage(), canvas);
    renderer.render(rt.stage(), canvas);
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

// A copy into a bitmap (a snapshot of a painted part) comes from the bake:
// pixel for pixel on the bake's grid, and close to the strokes drawn anew at a
// lower resolution.
TEST_F(PaintingFixture, ACopyOfAPaintingComesFromItsBake) {
    for (int i = 0; i < 120; ++i) {
        stroke(i);
        if (i % 4 == 0) renderer.render(rt.stage(), canvas);
    }
    renderer.render(rt.stage(), canvas);
    painting->setVisible(false);  // taken off the screen: the copy must not need it there
    renderer.render(rt.stage(), canvas);
    struct Case {
        Matrix base;
        int tolerance;  // mean channel difference, in levels
    } cases[] = {{Matrix::translation(-50, -60), 0}, {Matrix::scaling(0.5, 0.5), 2}};
    for (auto& k : cases) {
        BitmapData copied(300, 300, false), drawn(300, 300, false);
        CairoCanvas a(copied), b(drawn);
        a.clear(Color::fromRgb(0xFFFFFF));
        b.clear(Color::fromRgb(0xFFFFFF));
        painting->setVisible(true);
        // The painting's own transform left out, as a snapshot draws it.
        Matrix own = painting->matrix().inverted().concat(Matrix::translation(150, 150)).concat(k.base);
        renderer.renderCopy(*painting, a, own);
        renderer.renderFull(*painting, b, own);
        painting->setVisible(false);
        double total = 0;
        for (int i = 0; i < 300 * 300; ++i)
            for (int sh = 0; sh < 24; sh += 8)
                total += std::abs(int(copied.data()[i] >> sh & 255) - int(drawn.data()[i] >> sh & 255));
        EXPECT_LE(total / (300 * 300 * 3), k.tolerance + 0.05) << k.base.a;
    }
}

TEST_F(PaintingFixture, ANewStrokeOnAPaintingIsDrawnByItself) {
    for (int i = 0; i < 100; ++i) stroke(i);
    renderer.render(rt.stage(), canvas);
    painting->graphics().lineStyle(30, 0x1781FF);
    painting->graphics().moveTo(0, 0);
    renderer.render(rt.stage(), canvas);
    for (int i = 1; i <= 5; ++i) {
        painting->graphics().lineTo(i * 9, i * 5);
        auto rects = renderer.render(rt.stage(), canvas);
        double area = 0;
        for (auto& r : rects) area += r.width * r.height;
        EXPECT_LT(area, 60.0 * 60) << i;
        EXPECT_EQ(renderer.stats().appended, 1u) << i;
    }
    EXPECT_LE(mismatch().stray, kStrayPixels);
}

// A glow is blurred from all its object draws: where a change nearby repaints
// part of it, that part shows what the whole glow has there, not a blur of the
// repainted rectangle alone.
TEST_F(IncrementalTest, PartOfAGlowRepaintedShowsAsTheWholeGlow) {
    auto ring = std::make_shared<Shape>();
    ring->graphics().lineStyle(10, 0xFFFFFF);
    ring->graphics().drawCircle(200, 150, 80);
    ring->setFilters({GlowFilter{0xFFD23F, 1, 18, 18, 3}});
    rt.stage().addChild(ring);
    renderer.render(rt.stage(), canvas);
    for (int i = 0; i < 10; ++i) {
        ball->setPosition(150 + i * 3.3, 90 + i * 1.7);
        renderer.render(rt.stage(), canvas);
        renderer.render(rt.stage(), canvas);  // settled where it stopped
        EXPECT_EQ(mismatch().stray, 0) << "step " << i;
    }
}

// While it moves, a shape is shown from poses up to a pixel and a half off;
// once it is gone, nothing of the last of them stays on the picture.
TEST_F(IncrementalTest, AShapeFadingOutWhileItMovesLeavesNothingBehind) {
    auto sheet = std::make_shared<Sprite>();
    auto paper = std::make_shared<Shape>();
    paper->graphics().lineStyle(6, 0xD9CBB0);
    paper->graphics().beginFill(0xFFF8EC);
    paper->graphics().drawRoundRect(-60, -40, 120, 80, 24);
    sheet->addChild(paper);
    sheet->setPosition(180.3, 140.6);
    rt.stage().addChild(sheet);
    renderer.render(rt.stage(), canvas);
    for (int i = 1; i <= 30; ++i) {
        double f = i / 30.0;
        sheet->setPosition(180.3 + 150 * f * (2 - f), 140.6 + 90 * f * (2 - f));
        sheet->setAlpha(1 - f);
        renderer.render(rt.stage(), canvas);
    }
    EXPECT_EQ(mismatch().stray, 0);
}

}  // namespace
}  // namespace cz

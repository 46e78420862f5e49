// A painted part as the workshop makes it: a paper part whose painting shape
// is masked by the part's outline, painted with broad strokes of many short
// moves (a rainbow brush starting a new path every few of them), then moved,
// turned and scaled as the play scenes wear it. The kept picture must match a
// full redraw after every frame: neither the joints of a stroke in progress
// nor the strokes piled up along the mask's edge may show.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/host/Runtime.h"
#include "engine/render/cairo/CairoPicture.h"

namespace cz {
namespace {

constexpr int W = 500, H = 400;
// Where strokes of different colours overlap on a soft edge, the bake and the
// strokes drawn one by one round a level apart here and there. Before, the
// joints of a stroke and the mask's edge left hundreds.
constexpr int kStrayPixels = 24;

class PaintedPart : public ::testing::Test {
protected:
    void SetUp() override {
        drawn.renderer.setBackground(Color::fromRgb(0xFFFFFF));
        part->setPosition(250.3, 200.6);
        part->setScale(0.5);
        auto paper = std::make_shared<Shape>();
        paper->graphics().lineStyle(8, 0x4A3B2F);
        paper->graphics().beginFill(0xFFF8EC);
        outline(paper->graphics());
        part->addChild(paper);
        part->addChild(sp);
        auto mask = std::make_shared<Shape>();
        mask->graphics().beginFill(0);
        outline(mask->graphics());
        part->addChild(mask);
        sp->setMask(mask);
        rt.stage().addChild(part);
    }
    static void outline(Graphics& g) {
        g.moveTo(-300, 0);
        g.curveTo(-300, -220, 0, -220);
        g.curveTo(300, -220, 300, 0);
        g.curveTo(300, 240, 0, 240);
        g.curveTo(-300, 240, -300, 0);
    }

    int stray() {
        BitmapData fresh(W, H, false);
        CairoCanvas c(fresh);
        c.clear(Color::fromRgb(0xFFFFFF));
        for (auto& k : rt.stage().children()) drawn.renderer.renderFull(*k, c, Matrix{});
        int n = 0;
        for (int i = 0; i < W * H; ++i) {
            Argb a = drawn.picture.data()[i], b = fresh.data()[i];
            int px = 0;
            for (int sh = 0; sh < 32; sh += 8) px = std::max(px, std::abs(int(a >> sh & 255) - int(b >> sh & 255)));
            n += px > 8;
        }
        return n;
    }
    void frame() { drawn.renderer.render(rt.stage(), drawn.canvas); }
    // Drawn again until nothing is shown off its place any more.
    void settle() {
        for (int i = 0; i < 10 && (i == 0 || drawn.renderer.stats().inexact > 0); ++i) frame();
    }

    // A stroke as a finger paints it, a frame for every move: across the part
    // and past its outline, the rainbow turning every fourth move.
    void stroke(int i, int moves) {
        Graphics& g = sp->graphics();
        Point p{-340.0 + 40 * std::cos(i * 0.9), -220.0 + 37 * i};
        g.lineStyle(100, 0xFF5294);
        g.moveTo(p.x, p.y);
        g.lineTo(p.x, p.y);
        frame();
        EXPECT_LE(stray(), kStrayPixels) << "stroke " << i << " pressed";
        for (int k = 1; k <= moves; ++k) {
            p = {p.x + 680.0 / moves, p.y + 40 * std::sin(i + k * 0.4)};
            g.lineTo(p.x, p.y);
            if (k % 4 == 0) {
                g.lineStyle(100, 0x1781FF + 0x300000 * ((i + k) % 5));
                g.moveTo(p.x, p.y);
            }
            frame();
            EXPECT_LE(stray(), kStrayPixels) << "stroke " << i << " move " << k;
        }
    }

    Runtime rt{[] {
        RuntimeSetup s;
        s.stageWidth = W;
        s.stageHeight = H;
        return s;
    }()};
    CairoPicture drawn{W, H};
    std::shared_ptr<Sprite> part = std::make_shared<Sprite>();
    std::shared_ptr<Shape> sp = std::make_shared<Shape>();
};

TEST_F(PaintedPart, StrokesOfManyMovesMatchAFullRedrawWhilePaintedAndWhenWorn) {
    frame();
    for (int i = 0; i < 12; ++i) stroke(i, 16);
    ASSERT_GT(sp->graphics().paths().size(), 32u) << "painted past the bake's threshold";
    for (int f = 1; f <= 12; ++f) {
        part->setRotation(f * 7.0);
        part->setScale(0.5 - f * 0.012);
        part->setPosition(250.3 + f * 4.7, 200.6 - f * 2.9);
        if (f % 3) {
            frame();
            continue;
        }
        settle();
        EXPECT_LE(stray(), kStrayPixels) << "worn, frame " << f;
    }
}

}  // namespace
}  // namespace cz

// What the render benchmarks draw with: a renderer and a design-size picture
// kept between frames, drawn either as the window draws it (repainting what
// changed) or naively (the whole stage from scratch), and the shapes their
// scenes are made of.
#pragma once

#include <memory>

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/render/Screenshot.h"
#include "engine/render/cairo/CairoPicture.h"

namespace cz {

enum class Draw { Kept, Naive };

struct BenchPicture : CairoPicture {
    Color background;

    explicit BenchPicture(Color bg = Color::fromRgb(0xFFFFFF)) : CairoPicture(1080, 1920), background(bg) {
        renderer.setBackground(bg);
    }
    void draw(Draw how, Stage& stage) {
        if (how == Draw::Kept)
            render(stage);
        else
            drawStage(renderer, stage, canvas, 1, background);
    }
};

// An outlined rounded card, circle or curvy blob (by `i`), `size` units across.
inline std::shared_ptr<Shape> benchShape(int i, double size) {
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    double u = size / 120;
    g.lineStyle(6 * u, 0x4A3B2F);
    g.beginFill(i % 3 == 0 ? 0xFF8A3D : i % 3 == 1 ? 0x6CC24A : 0xFFD23F);
    if (i % 3 == 0)
        g.drawRoundRect(0, 0, 120 * u, 90 * u, 30 * u);
    else if (i % 3 == 1)
        g.drawCircle(40 * u, 40 * u, 40 * u);
    else {
        g.moveTo(0, 40 * u);
        for (int k = 0; k < 8; ++k) g.curveTo((20 + k * 20) * u, ((k % 2) ? -20 : 80) * u, (40 + k * 20) * u, 40 * u);
        g.lineTo(0, 40 * u);
    }
    return s;
}

}  // namespace cz

/*
 * Keeps one bitmap and the canvas that draws into it across frames; both `render` and `redraw` go
 * through `fit` first, so the two match the stage's size before anything is drawn.
 */
#include "StagePicture.h"

#include "Screenshot.h"

namespace cz {

StagePicture::StagePicture(const Fonts& fonts) : renderer_(fonts) {
    CairoCanvas probe(1, 1);
    renderer_.installTextMeasurer(probe);
}

bool StagePicture::fit(const Stage& stage) {
    int w = stage.stageWidth(), h = stage.stageHeight();
    if (pixels_ && pixels_->width() == w && pixels_->height() == h) return false;
    // The canvas points into the old bitmap's pixels, so it must go before that bitmap is
    // replaced.
    canvas_.reset();
    pixels_ = std::make_unique<BitmapData>(w, h, false);
    canvas_ = std::make_unique<CairoCanvas>(*pixels_);
    return true;
}

const BitmapData& StagePicture::render(Stage& stage, std::vector<Rect>& damage, bool& full) {
    full = fit(stage);
    damage = renderer_.render(stage, *canvas_);
    return *pixels_;
}

const BitmapData& StagePicture::redraw(const Stage& stage, Color background) {
    fit(stage);
    drawStage(renderer_, stage, *canvas_, 1, background);
    return *pixels_;
}

}  // namespace cz

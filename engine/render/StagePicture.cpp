#include "StagePicture.h"

namespace cz {

StagePicture::StagePicture(const Fonts& fonts) : renderer_(fonts) {
    CairoCanvas probe(1, 1);
    renderer_.installTextMeasurer(probe);
}

const BitmapData& StagePicture::render(Stage& stage, std::vector<Rect>& damage, bool& full) {
    int w = stage.stageWidth(), h = stage.stageHeight();
    full = !pixels_ || pixels_->width() != w || pixels_->height() != h;
    if (full) {
        canvas_.reset();
        pixels_ = std::make_unique<BitmapData>(w, h, false);
        canvas_ = std::make_unique<CairoCanvas>(*pixels_);
    }
    damage = renderer_.render(stage, *canvas_);
    return *pixels_;
}

}  // namespace cz

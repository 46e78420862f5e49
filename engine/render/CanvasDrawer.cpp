#include "CanvasDrawer.h"

namespace cz {

CanvasDrawer::CanvasDrawer(std::unique_ptr<Canvas> like, Fonts fonts)
    : like_(std::move(like)), own_(std::make_unique<DisplayRenderer>(std::move(fonts))), renderer_(*own_) {}

CanvasDrawer::CanvasDrawer(std::unique_ptr<Canvas> like, DisplayRenderer& stage)
    : like_(std::move(like)), renderer_(stage) {}

void CanvasDrawer::draw(BitmapData& target, const DisplayObject& source, const Matrix& m, double enough) {
    if (target.width() <= 0 || target.height() <= 0) return;
    // The walker applies the object's own transform; undo it, so that `m` starts from its own space.
    Matrix own = source.matrix();
    if (!own.invertible()) return;
    auto canvas = like_->createOffscreen(target.width(), target.height());
    canvas->drawBitmap(target, false);
    renderer_.renderCopy(source, *canvas, own.inverted().concat(m), enough);
    target = canvas->snapshot();
}

}  // namespace cz

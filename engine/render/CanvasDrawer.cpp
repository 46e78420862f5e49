#include "CanvasDrawer.h"

namespace cz {

void CanvasDrawer::draw(BitmapData& target, const DisplayObject& source, const Matrix& m) {
    if (target.width() <= 0 || target.height() <= 0) return;
    auto canvas = like_->createOffscreen(target.width(), target.height());
    canvas->drawBitmap(target, false);
    // The walker applies the object's own transform; undo it, so that `m` starts from its own space.
    Matrix own = source.matrix();
    if (!own.invertible()) return;
    renderer_.renderFull(source, *canvas, own.inverted().concat(m));
    target = canvas->snapshot();
}

}  // namespace cz

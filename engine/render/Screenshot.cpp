/*
 * Draws display objects from scratch through `renderFull` into a cleared picture. `writeStageShot`
 * and `pictureOf` each make a bitmap, wrap it in a `CairoCanvas` and draw into it in place; the
 * first writes the result as a PNG, the second hands it back.
 */
#include "Screenshot.h"

#include <cmath>

#include "PngWriter.h"
#include "cairo/CairoCanvas.h"

namespace cz {

void drawStage(DisplayRenderer& renderer, const Stage& stage, Canvas& target, double scale, Color background) {
    target.clear(background);
    for (auto& k : stage.children()) renderer.renderFull(*k, target, Matrix::scaling(scale, scale));
}

bool writeStageShot(DisplayRenderer& renderer, const Stage& stage, double scale, Color background,
                    const std::string& file, std::string& error) {
    // A side never falls below one pixel: 4 units at scale 0.1 round to 0 and become 1.
    int w = std::max(1, int(std::lround(stage.stageWidth() * scale)));
    int h = std::max(1, int(std::lround(stage.stageHeight() * scale)));
    BitmapData picture(w, h, false);
    CairoCanvas canvas(picture);
    drawStage(renderer, stage, canvas, scale, background);
    auto r = writePng(picture, file);
    if (!r.ok()) error = r.error;
    return r.ok();
}

BitmapData pictureOf(DisplayRenderer& renderer, const DisplayObject& obj, double scale, double margin,
                     Color background) {
    Rect b = obj.getBounds(&obj);
    // An object without content still gives a picture: one unit square plus the margins.
    if (b.isEmpty()) b = {0, 0, 1, 1};
    int w = std::max(1, int(std::ceil((b.width + 2 * margin) * scale)));
    int h = std::max(1, int(std::ceil((b.height + 2 * margin) * scale)));
    BitmapData picture(w, h, false);
    CairoCanvas canvas(picture);
    canvas.clear(background);
    // The bounds' corner lands at margin * scale: with b.x = -20, margin 5 and scale 2, (-20 + 25)
    // * 2 = 10.
    Matrix base = Matrix::translation(margin - b.x, margin - b.y).concat(Matrix::scaling(scale, scale));
    // The object's own transform is left out: the picture shows it as drawn.
    renderer.renderFull(obj, canvas, obj.matrix().inverted().concat(base));
    return picture;
}

}  // namespace cz

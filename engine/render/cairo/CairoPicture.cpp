/*
 * Wires a renderer, a bitmap and the cairo canvas over it together, then clears and repaints that
 * canvas per object.
 */
#include "CairoPicture.h"

namespace cz {

CairoPicture::CairoPicture(int width, int height)
    : fonts(Fonts::debian()), renderer(fonts), picture(width, height, false), canvas(picture) {
    renderer.installTextMeasurer(canvas);
}

void CairoPicture::drawFull(const DisplayObject& root, Color background) {
    canvas.clear(background);
    renderer.renderFull(root, canvas, Matrix{});
}

}  // namespace cz

// Bitmap copies of display objects drawn by a renderer on a canvas of the
// host's backend: a canvas the size of the picture is made like `like`, the
// picture's pixels go in first, the object is drawn over them, and the result
// is the picture's new content. Given the renderer that draws the stage, a
// painting comes from the bake that renderer keeps of it (`renderCopy`), so a
// copy costs the same whatever its number of strokes.
#pragma once

#include <memory>

#include "Canvas.h"
#include "DisplayRenderer.h"
#include "engine/display/BitmapDrawer.h"

namespace cz {

class CanvasDrawer : public BitmapDrawer {
public:
    // With a renderer of its own, which has no bakes.
    CanvasDrawer(std::unique_ptr<Canvas> like, Fonts fonts);
    // With the stage's renderer, which must outlive the drawer's use.
    CanvasDrawer(std::unique_ptr<Canvas> like, DisplayRenderer& stage);
    void draw(BitmapData& target, const DisplayObject& source, const Matrix& m, double enough = 1) override;

private:
    std::unique_ptr<Canvas> like_;
    std::unique_ptr<DisplayRenderer> own_;
    DisplayRenderer& renderer_;
};

}  // namespace cz

// Bitmap copies of display objects drawn by the renderer on a canvas of the
// host's backend: a canvas the size of the picture is made like `like`, the
// picture's pixels go in first, the object is drawn over them from its
// vectors (no caches), and the result is the picture's new content.
#pragma once

#include <memory>

#include "Canvas.h"
#include "DisplayRenderer.h"
#include "engine/display/BitmapDrawer.h"

namespace cz {

class CanvasDrawer : public BitmapDrawer {
public:
    CanvasDrawer(std::unique_ptr<Canvas> like, Fonts fonts) : like_(std::move(like)), renderer_(std::move(fonts)) {}
    void draw(BitmapData& target, const DisplayObject& source, const Matrix& m) override;

private:
    std::unique_ptr<Canvas> like_;
    DisplayRenderer renderer_;
};

}  // namespace cz

// A leaf that draws vector graphics.
#pragma once

#include "DisplayObject.h"
#include "Graphics.h"

namespace cz {

class Shape : public DisplayObject {
public:
    Shape() {
        graphics_.setOnChange([this] { contentChanged(); });
    }
    const char* typeName() const override { return "Shape"; }
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rect boundsIn(const Matrix& m) const override;
    bool hitTestLocal(Point p) const override { return graphics_.hitTest(p); }

private:
    Graphics graphics_;
};

// Bounds of vector paths under a transform: each path's box transformed on its own.
Rect pathsBoundsIn(const Graphics& g, const Matrix& m);

}  // namespace cz

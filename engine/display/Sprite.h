// A container that can also draw its own vector graphics beneath its children.
#pragma once

#include "Container.h"
#include "Graphics.h"

namespace cz {

class Sprite : public Container {
public:
    Sprite() {
        graphics_.setOnChange([this] { contentChanged(); });
    }
    const char* typeName() const override { return "Sprite"; }
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

protected:
    Rect ownBoundsIn(const Matrix& m) const override;
    bool ownHitTest(Point p) const override { return graphics_.hitTest(p); }

private:
    Graphics graphics_;
};

}  // namespace cz

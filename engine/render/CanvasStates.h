// The state that a canvas backend keeps itself rather than asking its drawing
// library: the transform, the global alpha, the clip's device bounds and the
// open layers, in one stack that saves and layers push and restores and layer
// ends pop. Both backends keep it, so that a bad call (a restore without its
// save, a layer end without its begin, a transform that cannot be inverted)
// stops here, before it reaches cairo, which would stop drawing for good, or
// the browser; and so that every drawing call has its whole device transform
// and alpha at hand. The backend does its own half of each call (cairo's save,
// the browser's clip) when the stack says the call stands. Main thread only,
// like the canvas that holds it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/VectorPath.h"

namespace cz {

// `v` within [0, 1]; what is not a number counts as 0.
double unitFraction(double v);

struct CanvasState {
    Matrix ctm;
    double alpha = 1;
    // The device bounds of what the clip lets through (never less than that),
    // and whether the clip is exactly that rectangle, in whole pixels.
    Rect clip;
    bool clipIsRect = true;
    bool invertible = true;  // a degenerate transform is never handed to the backend
    bool layer = false;      // pushed by beginLayer rather than save
};

class CanvasStates {
public:
    // One state: no transform, the whole surface of that size.
    CanvasStates(int width, int height) { reset(width, height); }
    void reset(int width, int height);

    const CanvasState& top() const { return states_.back(); }
    // Something drawn now can show; `drawable`: and under a usable transform.
    bool visible() const { return top().alpha > 0 && !top().clip.isEmpty(); }
    bool drawable() const { return visible() && top().invertible; }
    std::size_t depth() const { return states_.size(); }
    const CanvasState& at(std::size_t depth) const { return states_[depth]; }  // 0: the bottom
    bool inLayer() const { return layers_ > 0; }
    // The state that the innermost open layer pushed, or null.
    const CanvasState* openLayer() const;

    void save();
    // False, and nothing popped, without a save to restore inside the innermost layer.
    bool restore();
    void transform(const Matrix& m);  // m applied before the current transform
    void setTransform(const Matrix& m);
    void multiplyAlpha(double alpha);
    // Narrow the clip to the paths' filled area or the rectangle, in the
    // current transform. False when that transform is degenerate: the clip
    // then lets nothing through, and the backend clips nothing itself.
    bool clipPaths(const std::vector<VectorPath>& paths);
    bool clipRect(const Rect& r);

    // A layer over `box`, whole device pixels: its alpha starts again at 1,
    // and inside it only the box clips.
    void beginLayer(const Rect& box);
    // Pops the innermost layer and the saves left open inside it and returns
    // how many saves those were; -1, and nothing popped, with no layer open.
    int endLayer();

private:
    CanvasState& mutableTop() { return states_.back(); }
    bool narrow(const Rect& deviceBounds, bool exact);

    std::vector<CanvasState> states_;
    int layers_ = 0;
};

}  // namespace cz

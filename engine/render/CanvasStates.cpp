/*
 * Keeps a stack of canvas states whose bottom entry is never popped, so the top can always be
 * read. Saves and layers push an altered copy of the top, the other calls edit the top alone, and
 * popping brings the earlier values back. The layer flag marks entries that only a layer end may
 * remove.
 */
#include "CanvasStates.h"

#include <algorithm>
#include <cmath>

namespace cz {

namespace {
bool usable(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && m.invertible();
}

bool wholePixels(const Rect& r) {
    return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
           r.height == std::floor(r.height);
}
}  // namespace

double unitFraction(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

void CanvasStates::reset(int width, int height) {
    CanvasState s;
    s.clip = {0, 0, double(std::max(0, width)), double(std::max(0, height))};
    states_.assign(1, s);
    layers_ = 0;
}

const CanvasState* CanvasStates::openLayer() const {
    auto it = std::find_if(states_.rbegin(), states_.rend(), [](const CanvasState& s) { return s.layer; });
    return it == states_.rend() ? nullptr : &*it;
}

void CanvasStates::save() {
    CanvasState s = top();
    // A copied flag would make restore refuse this save, and endLayer stop at it instead of at the
    // layer.
    s.layer = false;
    states_.push_back(s);
}

bool CanvasStates::restore() {
    if (states_.size() < 2 || top().layer) return false;
    states_.pop_back();
    return true;
}

void CanvasStates::transform(const Matrix& m) { setTransform(m.concat(top().ctm)); }

void CanvasStates::setTransform(const Matrix& m) {
    mutableTop().ctm = m;
    mutableTop().invertible = usable(m);
}

void CanvasStates::multiplyAlpha(double alpha) { mutableTop().alpha *= unitFraction(alpha); }

bool CanvasStates::narrow(const Rect& deviceBounds, bool exact) {
    CanvasState& s = mutableTop();
    if (!s.invertible) {
        s.clip = {};
        return false;
    }
    s.clip = s.clip.intersected(deviceBounds);
    // Once inexact, the clip stays so until this state is popped.
    s.clipIsRect = s.clipIsRect && exact;
    return true;
}

bool CanvasStates::clipPaths(const std::vector<VectorPath>& paths) {
    Rect bounds;
    for (const VectorPath& p : paths) bounds = bounds.united(top().ctm.transformRect(p.bounds()));
    return narrow(bounds, false);
}

bool CanvasStates::clipRect(const Rect& r) {
    const Matrix& m = top().ctm;
    Rect device = m.transformRect(r);
    // A turned or skewed rectangle need not fill its device box, and an edge at 10.5 covers pixels
    // only partly.
    return narrow(device, m.b == 0 && m.c == 0 && wholePixels(device));
}

void CanvasStates::beginLayer(const Rect& box) {
    CanvasState s = top();
    s.alpha = 1;
    s.layer = true;
    s.clip = box;
    s.clipIsRect = true;
    states_.push_back(s);
    ++layers_;
}

int CanvasStates::endLayer() {
    if (layers_ == 0) return -1;
    int saves = 0;
    // The count guarantees a layer entry to stop at; two saves above it give 2.
    for (; !top().layer; ++saves) states_.pop_back();
    states_.pop_back();
    --layers_;
    return saves;
}

}  // namespace cz

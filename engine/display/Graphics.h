// A recorder of vector drawing calls, kept as VectorPaths. Fill and line style
// apply to what follows; changing either starts a new path. A drawing that only
// grows (a paint brush adding segments) keeps its generation, so a renderer can
// draw just the new part; `clear` starts a new generation.
#pragma once

#include <functional>
#include <vector>

#include "VectorPath.h"

namespace cz {

class Graphics {
public:
    void lineStyle(double width, std::uint32_t rgb = 0, double alpha = 1, LineCap cap = LineCap::Round,
                   LineJoin join = LineJoin::Round, double miterLimit = 3);
    void noLineStyle();
    void lineDash(std::vector<double> dashes);
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void beginPaintFill(Paint paint);
    void endFill();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);  // bounding box, as the platform does
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawPath(const VectorPath& p);  // a ready path with its own paint
    void clear();

    const std::vector<VectorPath>& paths() const { return paths_; }
    bool empty() const { return paths_.empty(); }
    std::uint64_t generation() const { return generation_; }
    // Total number of commands over all paths, which only grows within a generation.
    size_t commandCount() const { return commandCount_; }
    Rect bounds() const;
    bool hitTest(Point p) const;

    // Called by the owner to hear of changes.
    void setOnChange(std::function<void()> fn) { onChange_ = std::move(fn); }

private:
    VectorPath& current();
    void startPath();
    void continueFromPen();
    void push(PathCommand c);
    void changed() {
        if (onChange_) onChange_();
    }

    std::vector<VectorPath> paths_;
    Paint fill_;
    Stroke stroke_;
    bool open_ = false;  // paths_.back() takes further commands
    Point pen_;
    std::uint64_t generation_ = 1;
    size_t commandCount_ = 0;
    std::function<void()> onChange_;
};

}  // namespace cz

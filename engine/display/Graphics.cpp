/*
 * Records drawing calls as a list of paths, each with its own copy of the fill and stroke. Style
 * setters only close the open path; the next drawing call starts a new one with the styles then in
 * force, so several style changes in a row leave no empty paths behind. Segments continue from the
 * pen, which the drawing calls move along. Calls that add or clear content end in changed(), which
 * tells the owner.
 */
#include "Graphics.h"

#include <cmath>

namespace cz {

namespace {
constexpr double kKappa = 0.5522847498;  // cubic handle length for a quarter circle
}

void Graphics::startPath() {
    VectorPath p;
    p.fill = fill_;
    p.stroke = stroke_;
    paths_.push_back(std::move(p));
    open_ = true;
}

void Graphics::continueFromPen() {
    // Ensures there is an open path before paths_.back() is read. On a new drawing, lineTo(10, 0)
    // records Move (0, 0), then Line (10, 0).
    current();
    // A path that begins mid-drawing starts where the pen is.
    if (paths_.back().commands.empty()) push({PathCommand::Op::Move, {pen_}});
}

VectorPath& Graphics::current() {
    if (!open_) startPath();
    return paths_.back();
}

void Graphics::push(PathCommand c) {
    // Needs a path to exist already, so callers go through current() first. The count grows with
    // the commands to keep commandCount() exact.
    paths_.back().commands.push_back(c);
    ++commandCount_;
}

void Graphics::lineStyle(double width, std::uint32_t rgb, double alpha, LineCap cap, LineJoin join, double miterLimit) {
    open_ = false;
    stroke_.width = width;
    stroke_.paint = Paint::solid(Color::fromRgb(rgb, alpha));
    stroke_.cap = cap;
    stroke_.join = join;
    stroke_.miterLimit = miterLimit;
}

void Graphics::noLineStyle() {
    open_ = false;
    // Clearing the paint is what turns the line off. Width and dashes stay stored, and a dash
    // pattern lasts through later lineStyle calls until lineDash or clear replaces it.
    stroke_.paint = Paint{};
}

void Graphics::lineDash(std::vector<double> dashes) {
    open_ = false;
    stroke_.dashes = std::move(dashes);
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) { beginPaintFill(Paint::solid(Color::fromRgb(rgb, alpha))); }

void Graphics::beginPaintFill(Paint paint) {
    open_ = false;
    fill_ = std::move(paint);
}

void Graphics::endFill() {
    open_ = false;
    fill_ = Paint{};
}

void Graphics::moveTo(double x, double y) {
    current();
    push({PathCommand::Op::Move, {{x, y}}});
    pen_ = {x, y};
    changed();
}

void Graphics::lineTo(double x, double y) {
    continueFromPen();
    push({PathCommand::Op::Line, {{x, y}}});
    pen_ = {x, y};
    changed();
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    continueFromPen();
    push({PathCommand::Op::Quad, {{cx, cy}, {x, y}}});
    pen_ = {x, y};
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    continueFromPen();
    push({PathCommand::Op::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
    pen_ = {x, y};
    changed();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    // Handle lengths for four quarter curves, drawn from the rightmost point by way of the bottom.
    // For a 20 by 20 box at the origin, the first curve leaves (20, 10) with handles near (20,
    // 15.52) and (15.52, 20) and ends at (10, 20).
    double kx = rx * kKappa, ky = ry * kKappa;
    current();
    push({PathCommand::Op::Move, {{cx + rx, cy}}});
    push({PathCommand::Op::Cubic, {{cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry}}});
    push({PathCommand::Op::Cubic, {{cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy}}});
    push({PathCommand::Op::Cubic, {{cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry}}});
    push({PathCommand::Op::Cubic, {{cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy}}});
    push({PathCommand::Op::Close, {}});
    pen_ = {cx + rx, cy};
    changed();
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawRect(double x, double y, double w, double h) {
    current();
    push({PathCommand::Op::Move, {{x, y}}});
    push({PathCommand::Op::Line, {{x + w, y}}});
    push({PathCommand::Op::Line, {{x + w, y + h}}});
    push({PathCommand::Op::Line, {{x, y + h}}});
    push({PathCommand::Op::Close, {}});
    pen_ = {x, y};
    changed();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    // A negative height, the default, means corners as high as they are wide.
    if (ellipseH < 0) ellipseH = ellipseW;
    // Radii stop at half the side so that opposite corners can't overlap: 60 by 60 corners on a
    // 100 by 20 box give rx 30 and ry 10.
    double rx = std::fmin(ellipseW / 2, w / 2), ry = std::fmin(ellipseH / 2, h / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
    // Measured from the box's corner to the handle, not from the end of the arc: a radius of 10
    // gives about 4.48.
    double kx = rx * (1 - kKappa), ky = ry * (1 - kKappa);
    double r = x + w, b = y + h;
    current();
    push({PathCommand::Op::Move, {{x + rx, y}}});
    push({PathCommand::Op::Line, {{r - rx, y}}});
    push({PathCommand::Op::Cubic, {{r - kx, y}, {r, y + ky}, {r, y + ry}}});
    push({PathCommand::Op::Line, {{r, b - ry}}});
    push({PathCommand::Op::Cubic, {{r, b - ky}, {r - kx, b}, {r - rx, b}}});
    push({PathCommand::Op::Line, {{x + rx, b}}});
    push({PathCommand::Op::Cubic, {{x + kx, b}, {x, b - ky}, {x, b - ry}}});
    push({PathCommand::Op::Line, {{x, y + ry}}});
    push({PathCommand::Op::Cubic, {{x, y + ky}, {x + kx, y}, {x + rx, y}}});
    push({PathCommand::Op::Close, {}});
    pen_ = {x + rx, y};
    changed();
}

void Graphics::drawPath(const VectorPath& p) {
    // Closed so that later segments start a path of their own instead of joining this one, which
    // has its own paint. The pen stays where it was.
    open_ = false;
    paths_.push_back(p);
    commandCount_ += p.commands.size();
    changed();
}

void Graphics::clear() {
    paths_.clear();
    fill_ = Paint{};
    stroke_ = Stroke{};
    open_ = false;
    pen_ = {};
    commandCount_ = 0;
    // The command count restarts at zero, so the new generation is what tells a renderer that its
    // earlier progress no longer applies.
    ++generation_;
    changed();
}

Rect Graphics::bounds() const {
    Rect r;
    for (auto& p : paths_) r = r.united(p.bounds());
    return r;
}

bool Graphics::hitTest(Point p) const {
    // The bounding box is checked first, so the shape test runs only for paths whose box holds the
    // point.
    for (auto& path : paths_)
        if (path.bounds().contains(p.x, p.y) && path.hitTest(p)) return true;
    return false;
}

}  // namespace cz

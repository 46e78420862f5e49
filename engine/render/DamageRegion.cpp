/*
 * Gathers changed areas for one repaint: each is rounded out, cut to the screen and merged with
 * what it meets, and a running area total decides when the whole screen is taken instead. The
 * screen must be set before adding, as rectangles are cut to it on arrival. Once full, further
 * ones are ignored until the region is taken.
 */
#include "DamageRegion.h"

#include <cmath>
#include <limits>

namespace cz {

namespace {
double areaOf(const Rect& r) { return r.isEmpty() ? 0 : r.width * r.height; }
bool touch(const Rect& a, const Rect& b) {
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}
}  // namespace

Rect pixelAligned(const Rect& r) {
    // The width comes from the rounded edges: x 1.5, width 2 spans 1 to 4, while rounding the
    // width alone would end at 3.
    double l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

// Puts `r` in at `into` (replacing what is there), joining every rectangle
// it meets, until none meets another.
void DamageRegion::join(size_t into, const Rect& r) {
    Rect c = r;
    // A grown rectangle may reach ones already passed over, so each merge starts the scan again.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (i == into || !touch(rects_[i], c)) continue;
            c = c.united(rects_[i]);
            area_ -= areaOf(rects_[i]);
            rects_[i] = rects_.back();
            rects_.pop_back();
            // The last entry has moved to slot i; if that was the target, follow it.
            if (into == rects_.size()) into = i;
            grew = true;
            break;
        }
    }
    area_ += areaOf(c) - areaOf(rects_[into]);
    rects_[into] = c;
}

void DamageRegion::add(const Rect& r) {
    if (full_ || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return;
    Rect c = pixelAligned(r).intersected(screen_);
    if (c.isEmpty()) return;
    for (const Rect& k : rects_)
        if (k.x <= c.x && k.y <= c.y && k.right() >= c.right() && k.bottom() >= c.bottom()) return;
    rects_.push_back({});
    join(rects_.size() - 1, c);
    while (rects_.size() > kMaxRects) {
        size_t bi = 0, bj = 1;
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                // Two 10 by 10 squares side by side with a gap of 10 waste 300 - 200 = 100.
                double waste = areaOf(rects_[i].united(rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
                if (waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        Rect u = rects_[bi].united(rects_[bj]);
        area_ -= areaOf(rects_[bj]);
        rects_[bj] = rects_.back();
        rects_.pop_back();
        if (bi == rects_.size()) bi = bj;
        join(bi, u);
    }
    if (area_ > kFullShare * areaOf(screen_)) full_ = true;
}

bool DamageRegion::meets(const Rect& r) const {
    Rect c = pixelAligned(r).intersected(screen_);
    if (c.isEmpty()) return false;
    if (full_) return true;
    for (const Rect& k : rects_)
        if (k.intersects(c)) return true;
    return false;
}

bool DamageRegion::covers(const Rect& r) const {
    Rect c = pixelAligned(r).intersected(screen_);
    if (c.isEmpty() || full_) return true;
    // Kept rectangles never touch, so a rectangle lying across two would include the gap between
    // them; testing each alone is enough.
    for (const Rect& k : rects_)
        if (k.x <= c.x && k.y <= c.y && k.right() >= c.right() && k.bottom() >= c.bottom()) return true;
    return false;
}

std::vector<Rect> DamageRegion::take() {
    std::vector<Rect> out;
    if (full_) {
        if (!screen_.isEmpty()) out.push_back(screen_);
    } else {
        out.swap(rects_);
    }
    rects_.clear();
    area_ = 0;
    full_ = false;
    return out;
}

}  // namespace cz

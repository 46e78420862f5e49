// A leaf that shows a BitmapData, one design unit a pixel before its transform.
#pragma once

#include <memory>

#include "BitmapData.h"
#include "DisplayObject.h"

namespace cz {

// Shares ownership of its picture, which may be null: it then has a default Rect as bounds and is
// never hit. Both setters report a content change, even when the value is the same; edits to the
// pixels themselves do not pass through here.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true)
        : data_(std::move(data)), smoothing_(smoothing) {}
    const char* typeName() const override { return "Bitmap"; }

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d) {
        data_ = std::move(d);
        contentChanged();
    }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) {
        smoothing_ = s;
        contentChanged();
    }

    Rect boundsIn(const Matrix& m) const override {
        if (!data_) return {};
        return m.transformRect({0, 0, double(data_->width()), double(data_->height())});
    }
    bool hitTestLocal(Point p) const override {
        // The far edges are outside: a picture 10 wide takes x from 0 up to but not including 10.
        return data_ && p.x >= 0 && p.y >= 0 && p.x < data_->width() && p.y < data_->height();
    }

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

}  // namespace cz

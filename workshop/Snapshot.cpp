/*
 * Copies a painting into a bitmap cut to its bounds, with frameOf() working out the size and
 * offsets that take() and its caller use.
 */
#include "Snapshot.h"

namespace cz {

Snapshot::Frame Snapshot::frameOf(const Rect& bounds) {
    Frame f;
    f.width = bounds.width > 0 ? int(bounds.width) : 0;
    f.height = bounds.height > 0 ? int(bounds.height) : 0;
    f.shift = {-bounds.x, -bounds.y};
    // A picture 200 wide shows 100 wide at SCALE, so its left edge goes to -50.
    f.place = {-f.width * SCALE / 2, -f.height * SCALE / 2};
    return f;
}

std::shared_ptr<BitmapData> Snapshot::take(Shape& painting, BitmapDrawer* drawer, Frame& frame) {
    if (painting.width() == 0) return nullptr;
    frame = frameOf(painting.localBounds());
    auto picture = std::make_shared<BitmapData>(frame.width, frame.height, true, WHITE);
    // The whole stroked area is copied, outline or not.
    auto mask = painting.mask();
    // The mask is off only while drawing and must be put back afterwards.
    painting.setMask(nullptr);
    if (drawer) drawer->draw(*picture, painting, Matrix::translation(frame.shift.x, frame.shift.y), SCALE);
    painting.setMask(mask);
    return picture;
}

}  // namespace cz

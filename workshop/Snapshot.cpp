#include "Snapshot.h"

namespace cz {

Snapshot::Frame Snapshot::frameOf(const Rect& bounds) {
    Frame f;
    f.width = bounds.width > 0 ? int(bounds.width) : 0;
    f.height = bounds.height > 0 ? int(bounds.height) : 0;
    f.shift = {-bounds.x, -bounds.y};
    f.place = {-f.width * SCALE / 2, -f.height * SCALE / 2};
    return f;
}

}  // namespace cz

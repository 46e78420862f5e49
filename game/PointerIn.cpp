/*
 * Maps a pointer event's stage position into an object's own coordinates.
 */
#include "PointerIn.h"

namespace cz {

Point pointerIn(const DisplayObject& space, const Event& e) {
    auto& p = static_cast<const PointerEvent&>(e);
    return space.globalToLocal({p.stageX, p.stageY});
}

}  // namespace cz

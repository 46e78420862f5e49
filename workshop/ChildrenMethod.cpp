/*
 * Switches the visibility of a container's direct clips, picked out by a dynamic cast.
 */
#include "ChildrenMethod.h"

#include "engine/display/MovieClip.h"

namespace cz {

void ChildrenMethod::visibleAllChildren(Container& box, bool visible) {
    for (auto& child : box.children())
        if (dynamic_cast<MovieClip*>(child.get())) child->setVisible(visible);
}

}  // namespace cz

// Helpers over the direct children of a container.
#pragma once

#include "engine/display/Container.h"

namespace cz {

class ChildrenMethod {
public:
    // Shows or hides every direct child that is a clip, from the first to the
    // last; other children and grandchildren stay as they are, and every
    // child keeps its place.
    static void visibleAllChildren(Container& box, bool visible);
};

}  // namespace cz

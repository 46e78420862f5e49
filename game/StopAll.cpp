/*
 * Walks a display tree depth first, stopping each clip before descending into its children.
 */
#include "StopAll.h"

#include "engine/display/MovieClip.h"

namespace cz {

void stopAll(DisplayObject& top) {
    if (auto* clip = dynamic_cast<MovieClip*>(&top)) clip->stop();
    if (auto* box = dynamic_cast<Container*>(&top))
        for (auto& child : box->children()) stopAll(*child);
}

}  // namespace cz

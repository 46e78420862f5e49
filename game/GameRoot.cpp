/*
 * Climbs until the next parent is the stage or missing; the result is null when the clip reached
 * is no MovieClip.
 */
#include "GameRoot.h"

namespace cz {

MovieClip* rootClip(const DisplayObject& obj) {
    const DisplayObject* o = &obj;
    while (o->parent() && !o->parent()->asStage()) o = o->parent();
    return dynamic_cast<MovieClip*>(const_cast<DisplayObject*>(o));
}

MovieClip* gameClip(const DisplayObject& obj) {
    MovieClip* root = rootClip(obj);
    return root ? root->getChild<MovieClip>("game").get() : nullptr;
}

}  // namespace cz

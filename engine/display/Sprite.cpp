/*
 * Measures a sprite's own graphics with the helper Shape uses.
 */
#include "Sprite.h"

#include "Shape.h"

namespace cz {

Rect Sprite::ownBoundsIn(const Matrix& m) const { return pathsBoundsIn(graphics_, m); }

}  // namespace cz

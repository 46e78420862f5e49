// A drawing that only grew (a brush adding segments) can be brought up to date
// by drawing just what was added on top of a picture of its earlier state.
#pragma once

#include <vector>

#include "engine/display/Graphics.h"

namespace cz {

// The paths of `g` after its first `from` commands, each continuing from where
// its earlier part ended. False when the growth cannot be drawn on top of the
// earlier picture (a fill grew, or a path closed).
bool appendedPaths(const Graphics& g, size_t from, std::vector<VectorPath>& out);

}  // namespace cz

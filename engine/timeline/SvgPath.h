// SVG path data ("M 0 0 L 10 0 Q 20 10 20 20 Z") to path commands. Supports
// M L H V C S Q T Z and their relative forms; arcs are not supported.
#pragma once

#include <string>
#include <vector>

#include "engine/display/VectorPath.h"

namespace cz {

// False with a message naming the position of the fault.
bool parseSvgPath(const std::string& d, std::vector<PathCommand>& out, std::string& error);

}  // namespace cz

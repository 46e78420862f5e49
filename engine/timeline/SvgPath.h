// SVG path data ("M 0 0 L 10 0 Q 20 10 20 20 Z") to path commands, by the
// grammar of SVG's `d` attribute: M L H V C S Q T A Z and their relative forms,
// implicit repetition of a command's arguments, every decimal number form
// (`-.5.5`, `1E-2`, `+3`, `010.`) and arc flags written without separators.
// Arcs become cubic curves. Anything outside the grammar, or a number that is
// not finite, is refused as a whole: nothing is drawn from broken data.
#pragma once

#include <string>
#include <vector>

#include "engine/display/VectorPath.h"

namespace cz {

// False with a message that ends "at character N", N counting bytes of `d`
// from 0 to the character at fault.
bool parseSvgPath(const std::string& d, std::vector<PathCommand>& out, std::string& error);

}  // namespace cz

#pragma once

#include <string>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/render/DisplayRenderer.h"
#include "engine/timeline/SymbolLibrary.h"

namespace cz {

// Every named symbol drawn at its first frame into a grid of cells, each labelled with its name.
BitmapData contactSheet(DisplayRenderer& renderer, SymbolLibrary& library, const std::vector<std::string>& symbols,
                        int cell);

}  // namespace cz

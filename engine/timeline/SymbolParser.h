// Reads one library file (JSON with comments) into symbol definitions, once
// its named paths and derived symbols are resolved (LibraryExpansion.h). Every
// fault is reported as "FILE: symbol 'NAME': FIELD: what is wrong", and a file
// with faults adds no symbols.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SymbolDef.h"

namespace cz {

struct ParsedLibraryFile {
    std::vector<std::shared_ptr<SymbolDef>> symbols;
    double frameRate = 0;  // 0 when the file does not set it
    std::vector<std::string> errors;
};

// The JSON of a file's text; false with the position of the fault in `errors`.
bool readLibraryJson(const std::string& text, const std::string& fileName, nlohmann::json& out,
                     std::vector<std::string>& errors);
ParsedLibraryFile parseLibraryJson(const nlohmann::json& file, const std::string& fileName);

// Colours as the library writes them: "#rgb", "#rrggbb" or "#rrggbbaa".
bool parseColor(const std::string& s, Color& out);

}  // namespace cz

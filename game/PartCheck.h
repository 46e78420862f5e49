// Whether a library provides what classes declare: each declared part must be
// placed, on some frame, at its path below the class's symbol, and every
// object placed there must be of the declared type (an instance of a symbol is
// what the library would build for it: its registered class or a MovieClip).
#pragma once

#include <string>
#include <vector>

#include "Part.h"
#include "engine/timeline/SymbolLibrary.h"

namespace cz {

// "FILE: symbol 'S': part 'P' (T): what", the form of every part fault.
std::string partFaultLine(const SymbolDef& def, const PartBase& part, const std::string& what);

// What is wrong with one declared part of `def`, or empty when the library provides it.
std::string checkPart(const SymbolLibrary& library, const SymbolDef& def, const PartBase& part);

// One line for each fault of each registered class whose symbol the library defines.
std::vector<std::string> checkDeclaredParts(const SymbolLibrary& library);
// The same, as one PartError with a line for each fault, once the classes are registered.
void requireDeclaredParts(const SymbolLibrary& library);

}  // namespace cz

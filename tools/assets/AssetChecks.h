// Checks of the asset library beyond loading: the rules files under
// assets/checks/ name what the game's code relies on.
//
//   { "symbols":   ["Maker1", "ZHI"],                 // created by name
//     "labels":    { "game_1": ["start", "game1"] },  // frame labels jumped to
//     "instances": { "m8474_138": ["oo1", "potmc"] }, // instance names looked up
//     "sounds":    ["bgm1", "click"],                // sounds played (a WAV must be built)
//     "craftSets": { "Maker1": ["hst", "h1a"] } }     // craft sets and the parts they must let paint
//                                                     // (their structure: CraftSetChecks.h)
//
// An instance name counts when some keyframe of the symbol places it.
#pragma once

#include <string>
#include <vector>

#include "engine/timeline/SymbolLibrary.h"

namespace cz {

// Findings of one rules text, each naming the rules file and what is missing.
std::vector<std::string> checkRules(const SymbolLibrary& library, const std::string& rulesText,
                                    const std::string& rulesFile, const std::string& soundDir);

}  // namespace cz

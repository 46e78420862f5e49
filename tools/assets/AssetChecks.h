// Checks of the asset library beyond loading: every part that a registered
// class of the game declares (game/PartCheck.h), and the rules files under
// assets/checks/ that name what code asks for by name:
//
//   { "symbols":   ["Maker1", "ZHI"],                 // created by name
//     "labels":    { "game_1": ["start", "game1"] },  // frame labels jumped to
//     "sounds":    ["bgm1", "click"],                // sounds played (a WAV must be built)
//     "craftSets": { "Maker1": ["hst", "h1a"] },     // craft sets and the parts they must let paint
//                                                    // (their structure: CraftSetChecks.h)
//     "instances": { "m3243_162": ["bts"] },         // instances of a symbol whose class is not
//                                                    // written yet; a class declares its own parts
//     "safeArea":  { "gameClip": "game_1",           // the screens on the game clip's frames whose
//                    "screens": ["开场_100"],          // buttons and named parts stay within the
//                    "x": [110, 970] } }             // width every screen shows (SafeAreaChecks.h)
//
// An instance name counts when some keyframe of the symbol places it.
#pragma once

#include <string>
#include <vector>

#include "engine/timeline/SymbolLibrary.h"

namespace cz {

// Findings of one rules text, each naming the rules file, what it looked for and where.
std::vector<std::string> checkRules(const SymbolLibrary& library, const std::string& libraryDir,
                                    const std::string& rulesText, const std::string& rulesFile,
                                    const std::string& soundDir);

struct CheckReport {
    std::vector<std::string> findings;
    size_t symbols = 0, rulesFiles = 0;
};

// The whole check of a library folder: its load faults, or else the declared
// parts of the game's classes and every rules file of `checksDir`.
CheckReport checkLibrary(const std::string& libraryDir, const std::string& checksDir, const std::string& soundDir);

}  // namespace cz

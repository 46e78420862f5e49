/*
 * Checks the symbol library against what the game declares and against JSON rules files, and
 * returns each finding as a line of text. checkLibrary loads the library, registers the game,
 * checks the declared parts, then passes the text of each rules file to checkRules. There every
 * rule adds to one list, so a malformed rule does not hide the findings of the others. Craft sets
 * and the safe area are handed on to their own checks. A library that does not load ends the run
 * early with its load errors.
 */
#include "AssetChecks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CraftSetChecks.h"
#include "SafeAreaChecks.h"
#include "app/GameInstall.h"
#include "engine/host/Runtime.h"
#include "game/PartCheck.h"

namespace cz {

namespace {
// Searches every key of every layer, so an instance placed at just one frame of the timeline is
// enough.
bool placesInstance(const SymbolDef& def, const std::string& name) {
    for (auto& layer : def.layers)
        for (auto& key : layer.keys)
            for (auto& item : key.items)
                if (item.name == name) return true;
    return false;
}
}  // namespace

std::vector<std::string> checkRules(const SymbolLibrary& library, const std::string& libraryDir,
                                    const std::string& rulesText, const std::string& rulesFile,
                                    const std::string& soundDir) {
    std::vector<std::string> out;
    // Parsing is set to accept comments and not to throw. Broken text yields a discarded value,
    // which is no object and so is reported by the next line.
    auto j = nlohmann::json::parse(rulesText, nullptr, false, true);
    if (!j.is_object()) return {rulesFile + ": not a JSON object"};
    // Passes each name to the callback. An entry that is not a string is reported and skipped, and
    // the names after it are still handled.
    auto list = [&](const nlohmann::json& v, const std::string& at, auto&& each) {
        if (!v.is_array()) return out.push_back(rulesFile + ": " + at + ": expected a list of names");
        for (auto& n : v) {
            if (!n.is_string())
                out.push_back(rulesFile + ": " + at + ": expected names");
            else
                each(n.get<std::string>());
        }
    };
    auto perSymbol = [&](const char* key, auto&& check) {
        auto it = j.find(key);
        // An absent rule asks for nothing and is no finding.
        if (it == j.end()) return;
        if (!it->is_object()) return out.push_back(rulesFile + ": " + key + ": expected {symbol: [names]}");
        for (auto& [symbol, names] : it->items()) {
            auto def = library.find(symbol);
            // An unknown symbol is reported here, once, and its names are skipped, so the check
            // can rely on having a definition.
            if (!def) {
                out.push_back(rulesFile + ": " + key + "." + symbol + ": no symbol '" + symbol + "' in " + libraryDir);
                continue;
            }
            // The names are gathered first because a check takes them together. If some are
            // malformed, it still runs with the readable ones, or with none.
            std::vector<std::string> all;
            list(names, std::string(key) + "." + symbol, [&](const std::string& n) { all.push_back(n); });
            check(*def, all);
        }
    };
    // Reports a misspelt rule name, which would otherwise be passed over in silence. A new rule
    // has to be added to this list as well as handled below.
    for (auto& [k, v] : j.items())
        if (k != "symbols" && k != "labels" && k != "instances" && k != "sounds" && k != "craftSets" && k != "safeArea")
            out.push_back(rulesFile + ": " + k + ": unknown rule");
    if (j.contains("symbols"))
        list(j["symbols"], "symbols", [&](const std::string& s) {
            if (!library.has(s)) out.push_back(rulesFile + ": symbols: no symbol '" + s + "' in " + libraryDir);
        });
    perSymbol("labels", [&](const SymbolDef& def, const std::vector<std::string>& labels) {
        for (auto& label : labels)
            if (!def.labels.count(label))
                out.push_back(def.file + ": symbol '" + def.name + "': no frame label '" + label + "' (needed by " +
                              rulesFile + ")");
    });
    perSymbol("instances", [&](const SymbolDef& def, const std::vector<std::string>& names) {
        for (auto& name : names)
            if (!placesInstance(def, name))
                out.push_back(def.file + ": symbol '" + def.name + "': no instance named '" + name + "' (needed by " +
                              rulesFile + ")");
    });
    // The key is the maker symbol and the names are its painted parts; both go to the craft set
    // check, whose findings are taken over unchanged.
    perSymbol("craftSets", [&](const SymbolDef& maker, const std::vector<std::string>& painted) {
        auto found = checkCraftSet(library, maker, painted);
        out.insert(out.end(), found.begin(), found.end());
    });
    if (auto it = j.find("safeArea"); it != j.end()) {
        const nlohmann::json& v = *it;
        // Gives JSON null for a missing field, or when the rule is not an object, so the type
        // tests below cover those cases too.
        auto field = [&](const char* key) { return v.is_object() && v.contains(key) ? v[key] : nlohmann::json(); };
        nlohmann::json clip = field("gameClip"), area = field("x");
        // The size is tested before the two elements are read, so a list that is too short is
        // reported and not indexed.
        if (!clip.is_string() || !area.is_array() || area.size() != 2 || !area[0].is_number() || !area[1].is_number()) {
            out.push_back(rulesFile + ": safeArea: expected {gameClip: name, screens: [names], x: [left, right]}");
        } else {
            SafeAreaRule rule{clip.get<std::string>(), {}, area[0].get<double>(), area[1].get<double>()};
            list(field("screens"), "safeArea.screens", [&](const std::string& s) { rule.screens.push_back(s); });
            // A finding that starts with the rule's own name gets the rules file put in front;
            // others are passed on as they are.
            for (auto& f : checkSafeArea(library, rule))
                out.push_back(f.starts_with("safeArea: ") ? rulesFile + ": " + f : f);
        }
    }
    if (j.contains("sounds"))
        list(j["sounds"], "sounds", [&](const std::string& s) {
            // Sounds are looked for as built files: a name s is present if s.wav is in the sound
            // folder.
            std::string wav = (std::filesystem::path(soundDir) / (s + ".wav")).string();
            if (!std::filesystem::exists(wav))
                out.push_back(rulesFile + ": sounds: no built sound '" + s + "' (" + wav + ")");
        });
    return out;
}

CheckReport checkLibrary(const std::string& libraryDir, const std::string& checksDir, const std::string& soundDir) {
    CheckReport report;
    Runtime rt;
    SymbolLibrary& library = rt.library();
    if (!library.loadDirectory(libraryDir)) {
        report.findings = library.errors();
        return report;
    }
    report.symbols = library.symbols().size();
    registerGame(rt);
    report.findings = checkDeclaredParts(library);

    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error code given, a folder that cannot be opened yields no entries instead of
    // throwing. The finding below reports it, and the results so far are kept.
    for (auto& e : std::filesystem::directory_iterator(checksDir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) report.findings.push_back(checksDir + ": the rules folder cannot be read (" + ec.message() + ")");
    // A directory is listed in no fixed order; sorting gives the findings the same order on every
    // machine.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        // A file that cannot be opened reads as empty text, which checkRules then reports as not
        // being a JSON object.
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        for (auto& line : checkRules(library, libraryDir, ss.str(), f.filename().string(), soundDir))
            report.findings.push_back(line);
    }
    report.rulesFiles = files.size();
    return report;
}

}  // namespace cz

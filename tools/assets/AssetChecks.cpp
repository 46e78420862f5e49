#include "AssetChecks.h"

#include "CraftSetChecks.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace cz {

namespace {
bool placesInstance(const SymbolDef& def, const std::string& name) {
    for (auto& layer : def.layers)
        for (auto& key : layer.keys)
            for (auto& item : key.items)
                if (item.name == name) return true;
    return false;
}
}  // namespace

std::vector<std::string> checkRules(const SymbolLibrary& library, const std::string& rulesText,
                                    const std::string& rulesFile, const std::string& soundDir) {
    std::vector<std::string> out;
    auto j = nlohmann::json::parse(rulesText, nullptr, false, true);
    if (!j.is_object()) return {rulesFile + ": not a JSON object"};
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
        if (it == j.end()) return;
        if (!it->is_object()) return out.push_back(rulesFile + ": " + key + ": expected {symbol: [names]}");
        for (auto& [symbol, names] : it->items()) {
            auto def = library.find(symbol);
            if (!def) {
                out.push_back(rulesFile + ": " + key + "." + symbol + ": no symbol '" + symbol + "'");
                continue;
            }
            list(names, std::string(key) + "." + symbol, [&](const std::string& n) { check(*def, n); });
        }
    };
    for (auto& [k, v] : j.items())
        if (k != "symbols" && k != "labels" && k != "instances" && k != "sounds" && k != "craftSets")
            out.push_back(rulesFile + ": " + k + ": unknown rule");
    if (j.contains("symbols"))
        list(j["symbols"], "symbols", [&](const std::string& s) {
            if (!library.has(s)) out.push_back(rulesFile + ": symbols: no symbol '" + s + "'");
        });
    perSymbol("labels", [&](const SymbolDef& def, const std::string& label) {
        if (!def.labels.count(label))
            out.push_back(def.file + ": symbol '" + def.name + "': no frame label '" + label + "' (needed by " +
                          rulesFile + ")");
    });
    perSymbol("instances", [&](const SymbolDef& def, const std::string& name) {
        if (!placesInstance(def, name))
            out.push_back(def.file + ": symbol '" + def.name + "': no instance named '" + name + "' (needed by " +
                          rulesFile + ")");
    });
    auto sets = j.find("craftSets");
    if (sets != j.end() && !sets->is_object()) out.push_back(rulesFile + ": craftSets: expected {symbol: [part keys]}");
    if (sets != j.end() && sets->is_object())
        for (auto& [maker, keys] : sets->items()) {
            std::vector<std::string> painted;
            list(keys, "craftSets." + maker, [&](const std::string& k) { painted.push_back(k); });
            auto def = library.find(maker);
            if (!def) {
                out.push_back(rulesFile + ": craftSets." + maker + ": no symbol '" + maker + "'");
                continue;
            }
            auto found = checkCraftSet(library, *def, painted);
            out.insert(out.end(), found.begin(), found.end());
        }
    if (j.contains("sounds"))
        list(j["sounds"], "sounds", [&](const std::string& s) {
            if (!std::filesystem::exists(soundDir + "/" + s + ".wav"))
                out.push_back(rulesFile + ": sounds: no built sound '" + s + "' in " + soundDir);
        });
    return out;
}

}  // namespace cz

#include "AssetChecks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameInstall.h"
#include "engine/host/Runtime.h"
#include "game/PartCheck.h"

namespace cz {

std::vector<std::string> checkRules(const SymbolLibrary& library, const std::string& libraryDir,
                                    const std::string& rulesText, const std::string& rulesFile,
                                    const std::string& soundDir) {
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
    for (auto& [k, v] : j.items())
        if (k != "symbols" && k != "labels" && k != "sounds") out.push_back(rulesFile + ": " + k + ": unknown rule");
    if (j.contains("symbols"))
        list(j["symbols"], "symbols", [&](const std::string& s) {
            if (!library.has(s)) out.push_back(rulesFile + ": symbols: no symbol '" + s + "' in " + libraryDir);
        });
    if (auto labels = j.find("labels"); labels != j.end()) {
        if (!labels->is_object()) {
            out.push_back(rulesFile + ": labels: expected {symbol: [names]}");
        } else {
            for (auto& [symbol, names] : labels->items()) {
                auto def = library.find(symbol);
                if (!def) {
                    out.push_back(rulesFile + ": labels." + symbol + ": no symbol '" + symbol + "' in " + libraryDir);
                    continue;
                }
                list(names, "labels." + symbol, [&](const std::string& label) {
                    if (!def->labels.count(label))
                        out.push_back(def->file + ": symbol '" + def->name + "': no frame label '" + label +
                                      "' (needed by " + rulesFile + ")");
                });
            }
        }
    }
    if (j.contains("sounds"))
        list(j["sounds"], "sounds", [&](const std::string& s) {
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
    for (auto& e : std::filesystem::directory_iterator(checksDir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) report.findings.push_back(checksDir + ": the rules folder cannot be read (" + ec.message() + ")");
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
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

/*
 * Takes library JSON from a folder, a file or a string, adds its symbols to the library and builds
 * clips from them. The loaders gather their input as Source records and hand it to load, which
 * reads the texts, expands them together and parses each one; merge then checks the result against
 * what is already held. Messages pile up on the way, and symbols_ changes only at the end of
 * merge, so a failed batch leaves it as it was. For building, instantiate pairs a stored
 * definition with a clip of the registered class, and create also enters the first frame.
 */
#include "SymbolLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "LibraryExpansion.h"
#include "SymbolGraph.h"
#include "SymbolParser.h"
#include "SymbolTimeline.h"

namespace cz {

namespace fs = std::filesystem;

std::string SymbolLibrary::errorText() const {
    std::string s;
    for (auto& e : errors_) s += e + "\n";
    return s;
}

bool SymbolLibrary::loadDirectory(const std::string& dir) {
    errors_.clear();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors_.push_back(dir + ": not a folder");
        return false;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // The order of a directory walk is unspecified. Sorting fixes which file counts as the first
    // when two define the same symbol, and the order of the messages.
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    for (auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        sources.push_back({ss.str(), f.lexically_relative(dir).string()});
    }
    return load(sources);
}

bool SymbolLibrary::loadFile(const std::string& path) {
    errors_.clear();
    std::ifstream in(path);
    if (!in) {
        errors_.push_back(path + ": cannot be read");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return load({{ss.str(), fs::path(path).filename().string()}});
}

bool SymbolLibrary::loadText(const std::string& text, const std::string& fileName) {
    errors_.clear();
    return load({{text, fileName}});
}

bool SymbolLibrary::load(const std::vector<Source>& sources) {
    ParsedLibraryFile all;
    std::vector<LibraryDocument> documents;
    // A text that cannot be read drops out here, but its message stays in all.errors and makes
    // merge refuse the batch. The other files are still parsed, so one load can report the faults
    // of several files.
    for (auto& source : sources) {
        LibraryDocument doc{source.file, {}};
        if (readLibraryJson(source.text, source.file, doc.json, all.errors)) documents.push_back(std::move(doc));
    }
    // Named paths and derived symbols resolve across the files loaded together.
    expandLibrary(documents, all.errors);
    for (auto& doc : documents) {
        auto parsed = parseLibraryJson(doc.json, doc.file);
        for (auto& e : parsed.errors) all.errors.push_back(std::move(e));
        for (auto& s : parsed.symbols) all.symbols.push_back(std::move(s));
        // A rate of 0 stands for a file that gave none. Two files that both say 24 agree; 24 and
        // 30 are an error.
        if (parsed.frameRate > 0) {
            if (all.frameRate > 0 && all.frameRate != parsed.frameRate)
                all.errors.push_back(fs::path(doc.file).filename().string() +
                                     ": frameRate: differs from another file's");
            all.frameRate = parsed.frameRate;
        }
    }
    return merge(std::move(all));
}

bool SymbolLibrary::merge(ParsedLibraryFile&& parsed) {
    errors_ = std::move(parsed.errors);
    std::map<std::string, std::shared_ptr<SymbolDef>> added;
    for (auto& s : parsed.symbols) {
        // A name may be defined once, in this batch or in the library, so loading the same file
        // twice fails with a message for each of its symbols. The first definition of a batch
        // stays in `added`, so references to it still resolve below.
        if (added.count(s->name) || symbols_.count(s->name)) {
            auto& other = added.count(s->name) ? added[s->name] : symbols_[s->name];
            errors_.push_back(s->file + ": symbol '" + s->name + "': also defined in " + other->file);
            continue;
        }
        added[s->name] = s;
    }
    // References must resolve within what is loaded together with what was there.
    for (auto& [name, def] : added)
        for (size_t li = 0; li < def->layers.size(); ++li)
            for (auto& key : def->layers[li].keys)
                for (size_t i = 0; i < key.items.size(); ++i) {
                    const ItemDef& it = key.items[i];
                    if (it.kind == ItemDef::Kind::Instance && !added.count(it.symbol) && !symbols_.count(it.symbol))
                        errors_.push_back(def->file + ": symbol '" + name + "': layers[" + std::to_string(li) +
                                          "] frame " + std::to_string(key.frame) + " items[" + std::to_string(i) +
                                          "].symbol: no symbol '" + it.symbol + "'");
                }
    // Stopping here means that the graph check runs only when each Instance item has a definition
    // to lead to.
    if (!errors_.empty()) return false;
    std::vector<SymbolDef*> fresh;
    // `added` keeps the definitions alive while the graph check sets their costs through these
    // plain pointers.
    for (auto& [name, def] : added) fresh.push_back(def.get());
    errors_ = checkSymbolGraph(fresh, [&](const std::string& name) -> const SymbolDef* {
        auto it = added.find(name);
        if (it != added.end()) return it->second.get();
        it = symbols_.find(name);
        return it == symbols_.end() ? nullptr : it->second.get();
    });
    if (!errors_.empty()) return false;
    // map::merge leaves behind names that both sides hold. The duplicate check above has ruled
    // those out, so all of `added` moves over.
    symbols_.merge(added);
    if (parsed.frameRate > 0) frameRate_ = parsed.frameRate;
    return true;
}

std::shared_ptr<const SymbolDef> SymbolLibrary::find(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    return it == symbols_.end() ? nullptr : it->second;
}

std::vector<std::string> SymbolLibrary::classSymbols() const {
    std::vector<std::string> out;
    for (auto& [name, factory] : classes_) out.push_back(name);
    return out;
}

// The class is looked up without asking whether the symbol is defined. A factory's null result is
// passed on, and instantiate tests for it.
std::shared_ptr<MovieClip> SymbolLibrary::prototype(const std::string& symbol) const {
    auto cls = classes_.find(symbol);
    return cls != classes_.end() ? cls->second() : std::make_shared<MovieClip>();
}

std::shared_ptr<MovieClip> SymbolLibrary::instantiate(const std::string& symbol) {
    auto def = find(symbol);
    if (!def) return nullptr;
    std::shared_ptr<MovieClip> clip = prototype(symbol);
    if (!clip) return nullptr;
    clip->setSymbolName(symbol);
    clip->setTimeline(std::make_unique<SymbolTimeline>(def, *this, *clip));
    return clip;
}

std::shared_ptr<MovieClip> SymbolLibrary::create(const std::string& symbol) {
    auto clip = instantiate(symbol);
    if (clip) clip->constructFirstFrame();
    return clip;
}

std::vector<std::string> SymbolLibrary::missingReferences() const {
    std::set<std::string> missing;
    for (auto& [name, def] : symbols_)
        for (auto& l : def->layers)
            for (auto& k : l.keys)
                for (auto& it : k.items)
                    if (it.kind == ItemDef::Kind::Instance && !symbols_.count(it.symbol)) missing.insert(it.symbol);
    return {missing.begin(), missing.end()};
}

}  // namespace cz

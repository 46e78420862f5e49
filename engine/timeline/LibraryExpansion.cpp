/*
 * Rewrites parsed library documents in place, turning named paths and symbols or keyframes derived
 * through `like` and `set` into plain data. Expansion gathers the paths of all documents first,
 * then fills in the "@" references and registers the symbols, and resolves the symbols last, so a
 * reference may point into any document whatever their order. Resolving recurses from a symbol to
 * the one it is like, with a state per symbol to stop loops and repeated work. Faults are
 * collected as messages while the rest goes on.
 */
#include "LibraryExpansion.h"

#include <map>

#include "SvgPath.h"

namespace cz {

using nlohmann::json;

namespace {

// Symbols derived from symbols derived from ... no further than this. (How
// deep one file nests is bounded where it is read.)
constexpr int kMaxChain = 64;

// Keeps pointers into the documents' JSON while it runs, so neither the list of documents nor the
// set of names under "symbols" may change before run ends. Replacing a symbol's value is fine, as
// its address stays the same.
class Expansion {
public:
    Expansion(std::vector<LibraryDocument>& docs, std::vector<std::string>& errors) : docs_(docs), errors_(errors) {}

    void run() {
        for (auto& doc : docs_) collectPaths(doc);
        for (auto& doc : docs_)
            if (auto symbols = symbolsOf(doc))
                for (auto& [name, def] : symbols->items()) {
                    usePaths(def, Where{&doc, name});
                    symbols_[name] = {&doc, &def};
                }
        // Each symbol starts its own chain at 0; one already resolved as another's base returns at
        // once.
        for (auto& [name, entry] : symbols_) resolve(name, 0);
    }

private:
    struct Where {
        const LibraryDocument* doc;
        std::string symbol;
    };
    struct Entry {
        LibraryDocument* doc;
        json* def;
        enum { Pending, Resolving, Done } state = Pending;
        bool ok = false;
    };

    // Returns false so that a caller can report and give up in one statement; resolve uses the
    // comma operator to turn that into a null pointer.
    bool fail(const Where& at, const std::string& field, const std::string& what) {
        errors_.push_back(at.doc->file + ": symbol '" + at.symbol + "': " + field + ": " + what);
        return false;
    }
    static json* symbolsOf(LibraryDocument& doc) {
        auto it = doc.json.find("symbols");
        return doc.json.is_object() && it != doc.json.end() && it->is_object() ? &*it : nullptr;
    }

    void collectPaths(LibraryDocument& doc) {
        if (!doc.json.is_object()) return;
        auto it = doc.json.find("paths");
        if (it == doc.json.end()) return;
        if (!it->is_object()) {
            errors_.push_back(doc.file + ": paths: expected {name: \"SVG path data\"}");
        } else {
            for (auto& [name, d] : it->items()) {
                std::string at = doc.file + ": paths." + name + ": ";
                // The parse only checks the data: the commands are dropped and the text itself is
                // stored. A name taken by an earlier document keeps its first text, since emplace
                // does not overwrite.
                std::vector<PathCommand> commands;
                std::string error;
                if (!d.is_string())
                    errors_.push_back(at + "expected SVG path data");
                else if (!parseSvgPath(d.get<std::string>(), commands, error))
                    errors_.push_back(at + error);
                else if (!paths_.emplace(name, d.get<std::string>()).second)
                    errors_.push_back(at + "also named in another file");
            }
        }
        // Erased even when malformed, so the expanded document has no "paths" left. paths_ holds
        // copies of the strings, which stay usable.
        doc.json.erase("paths");
    }

    // Replaces every "path": "@NAME" of a symbol's shapes: its own, and those
    // of the items of its still form and of its keyframes.
    void usePaths(json& def, const Where& at) {
        auto shapes = [&](json& owner, const std::string& field) {
            auto list = owner.is_object() ? owner.find("shapes") : owner.end();
            if (list == owner.end() || !list->is_array()) return;
            for (size_t i = 0; i < list->size(); ++i) {
                json& shape = (*list)[i];
                auto path = shape.is_object() ? shape.find("path") : shape.end();
                // rfind with position 0 can match only at the start: "M0 0" is left alone, while
                // "@leaf" goes on to look up "leaf".
                if (path == shape.end() || !path->is_string() || path->get<std::string>().rfind('@', 0) != 0) continue;
                std::string name = path->get<std::string>().substr(1);
                auto named = paths_.find(name);
                // An unknown name is reported but does not mark the symbol faulty; the shape keeps
                // its "@" text.
                if (named == paths_.end())
                    fail(at, field + "shapes[" + std::to_string(i) + "].path", "no named path '" + name + "'");
                else
                    *path = named->second;
            }
        };
        auto items = [&](json& owner, const std::string& field) {
            auto list = owner.is_object() ? owner.find("items") : owner.end();
            if (list == owner.end() || !list->is_array()) return;
            for (size_t i = 0; i < list->size(); ++i) shapes((*list)[i], field + "items[" + std::to_string(i) + "].");
        };
        // Runs before any symbol is derived, so the copies that `like` takes already carry real
        // path data.
        if (!def.is_object()) return;
        shapes(def, "");
        items(def, "");
        auto layers = def.find("layers");
        if (layers == def.end() || !layers->is_array()) return;
        for (size_t li = 0; li < layers->size(); ++li) {
            json& layer = (*layers)[li];
            auto keys = layer.is_object() ? layer.find("keys") : layer.end();
            if (keys == layer.end() || !keys->is_array()) continue;
            for (size_t ki = 0; ki < keys->size(); ++ki)
                items((*keys)[ki], "layers[" + std::to_string(li) + "].keys[" + std::to_string(ki) + "].");
        }
    }

    // The fields of `set` merged into every item named so below `j`.
    bool applySet(json& items, const json& set, const Where& at, const std::string& field, const std::string& base) {
        if (!set.is_object()) return fail(at, field, "expected {instance name: {item fields}}");
        bool ok = true;
        for (auto& entry : set.items()) {
            // Named, not bound: lambdas of C++20 before clang 16 cannot capture structured bindings.
            const std::string& name = entry.key();
            const json& fields = entry.value();
            if (!fields.is_object()) {
                // fail returns false, which marks the whole set as failed, yet the loop goes on so
                // that one run reports the other entries' faults too.
                ok = fail(at, field + "." + name, "expected the item fields to change");
                continue;
            }
            int changed = 0;
            forEachItem(items, [&](json& item) {
                if (!item.is_object() || !item.contains("name") || item["name"] != name) return;
                // A shallow merge: {"x": 1, "y": 2} updated with {"x": 5} gives {"x": 5, "y": 2},
                // but a nested object is replaced whole.
                item.update(fields);
                ++changed;
            });
            // One match is enough, and all matches are changed: an item that recurs under its name
            // in several keyframes gets the fields in each of them.
            if (!changed) ok = fail(at, field + "." + name, base + " places no item named '" + name + "'");
        }
        return ok;
    }

    // Every item placed by a symbol's JSON, or in a list of items.
    template <class F>
    static void forEachItem(json& j, F&& f) {
        // Entries are passed on whatever their JSON type, so `f` has to check for an object
        // itself.
        auto list = [&](json* items) {
            if (items && items->is_array())
                for (auto& item : *items) f(item);
        };
        // deriveKeyframe passes a bare list of items, deriveSymbol a whole symbol; the array test
        // tells them apart.
        if (j.is_array()) return list(&j);
        if (!j.is_object()) return;
        if (j.contains("items")) list(&j["items"]);
        if (j.contains("layers") && j["layers"].is_array())
            for (auto& layer : j["layers"])
                if (layer.is_object() && layer.contains("keys") && layer["keys"].is_array())
                    for (auto& key : layer["keys"])
                        if (key.is_object() && key.contains("items")) list(&key["items"]);
    }

    // The resolved JSON of a symbol, or null when there is none or it is faulty.
    const json* resolve(const std::string& name, int chain) {
        auto it = symbols_.find(name);
        if (it == symbols_.end()) return nullptr;
        Entry& e = it->second;
        // A faulty symbol gives null here without repeating its own message; whoever depends on it
        // adds one of its own.
        if (e.state == Entry::Done) return e.ok ? e.def : nullptr;
        Where at{e.doc, name};
        // If a is like b and b is like a, resolving a reaches b and then a again, still Resolving.
        // The null travels back, so b and then a are marked faulty and the recursion ends.
        if (e.state == Entry::Resolving) return fail(at, "like", "derives from itself"), nullptr;
        // Counts the recursion, not the full ancestry: a base that is already Done returned above.
        // A symbol refused here stays Pending, so run can still resolve it from 0.
        if (chain > kMaxChain)
            return fail(at, "like", "derives through more than " + std::to_string(kMaxChain) + " symbols"), nullptr;
        e.state = Entry::Resolving;
        // The order matters little for a derived symbol, whose copied keyframes are already
        // expanded; for any other, deriveSymbol passes it on unchanged and deriveKeyframes does
        // the work.
        e.ok = e.def->is_object() && deriveSymbol(*e.def, at, chain) && deriveKeyframes(*e.def, at, chain);
        e.state = Entry::Done;
        return e.ok ? e.def : nullptr;
    }

    bool deriveSymbol(json& def, const Where& at, int chain) {
        if (!def.contains("like")) {
            if (def.contains("set")) return fail(at, "set", "needs \"like\": the symbol it changes");
            return true;
        }
        // The base's copy replaces the whole definition, so any other field here would be lost; it
        // is refused instead.
        for (auto& [key, value] : def.items())
            if (key != "like" && key != "set")
                return fail(at, key, "a symbol that is like another has only like and set");
        if (!def["like"].is_string()) return fail(at, "like", "expected a symbol name");
        std::string base = def["like"].get<std::string>();
        const json* resolved = resolve(base, chain + 1);
        if (!resolved) return fail(at, "like", "no symbol '" + base + "' to be like, or it is faulty");
        // A copy, so that `set` does not reach the base or other symbols like it.
        json derived = *resolved;
        if (def.contains("set") && !applySet(derived, def["set"], at, "set", "'" + base + "'")) return false;
        // Stored only once everything has succeeded; a failed symbol keeps its `like` and `set`.
        // Assigning through the reference also updates what the symbol's Entry points to.
        def = std::move(derived);
        return true;
    }

    bool deriveKeyframes(json& def, const Where& at, int chain) {
        if (!def.contains("layers") || !def["layers"].is_array()) return true;
        bool ok = true;
        for (size_t li = 0; li < def["layers"].size(); ++li) {
            json& layer = def["layers"][li];
            if (!layer.is_object() || !layer.contains("keys") || !layer["keys"].is_array()) continue;
            json& keys = layer["keys"];
            // Goes forward because a keyframe may copy an earlier one, whose items must be
            // expanded by then. A failure does not end the loop, so later keyframes are checked as
            // well.
            for (size_t ki = 0; ki < keys.size(); ++ki) {
                std::string field = "layers[" + std::to_string(li) + "].keys[" + std::to_string(ki) + "]";
                if (keys[ki].is_object() && !deriveKeyframe(keys, ki, at, field, chain)) ok = false;
            }
        }
        return ok;
    }

    bool deriveKeyframe(json& keys, size_t index, const Where& at, const std::string& field, int chain) {
        json& key = keys[index];
        // A keyframe with neither field is already plain and stays as it is.
        if (!key.contains("like") && !key.contains("set")) return true;
        if (key.contains("items")) return fail(at, field, "a keyframe takes items or like/set, not both");
        json items;
        std::string base;
        // `set` alone changes the keyframe before: if that places an item at x 10 and `set` gives
        // it x 20, this one gets the same items with only that x changed.
        if (!key.contains("like")) {
            if (index == 0) return fail(at, field + ".set", "the first keyframe has none before it to change");
            items = keys[index - 1].value("items", json::array());
            base = "the keyframe before";
        } else if (const json& like = key["like"]; like.is_number_integer()) {
            const json* earlier = nullptr;
            // There is no break, so of several earlier keyframes with the same frame number the
            // last one is taken.
            for (size_t i = 0; i < index; ++i)
                if (keys[i].is_object() && keys[i].contains("frame") && keys[i]["frame"] == like) earlier = &keys[i];
            if (!earlier) return fail(at, field + ".like", "no earlier keyframe at frame " + like.dump());
            items = earlier->value("items", json::array());
            base = "frame " + like.dump();
        } else if (like.is_string()) {
            base = "'" + like.get<std::string>() + "'";
            // Shares the chain count and the Resolving check with deriveSymbol, so a keyframe that
            // is like its own symbol is caught as a loop.
            const json* symbol = resolve(like.get<std::string>(), chain + 1);
            // Only the list of items is copied, so a symbol with layers or shapes is refused
            // rather than taken in part.
            if (!symbol || !symbol->is_object() || symbol->contains("layers") || symbol->contains("shapes"))
                return fail(at, field + ".like", "no still symbol " + base + " of items to be like");
            items = symbol->value("items", json::array());
        } else {
            return fail(at, field + ".like", "expected an earlier frame number or a symbol name");
        }
        if (key.contains("set") && !applySet(items, key["set"], at, field + ".set", base)) return false;
        // Reached only when `set` has been applied in full; until then the keyframe is untouched.
        // Erasing a key that is absent does nothing.
        key.erase("like");
        key.erase("set");
        key["items"] = std::move(items);
        return true;
    }

    std::vector<LibraryDocument>& docs_;
    std::vector<std::string>& errors_;
    std::map<std::string, std::string> paths_;
    // resolve holds a reference to an entry across its recursion, which a std::map allows; no
    // entries are added at that stage.
    std::map<std::string, Entry> symbols_;
};

}  // namespace

// The documents are changed even when errors come back: symbols without faults are expanded next
// to faulty ones left as they were.
void expandLibrary(std::vector<LibraryDocument>& documents, std::vector<std::string>& errors) {
    Expansion(documents, errors).run();
}

}  // namespace cz

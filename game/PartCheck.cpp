/*
 * Checks declared parts against the symbol definitions, without playing a timeline.
 * checkDeclaredParts builds a prototype of each registered class to read its parts, and checkPart
 * follows each path through the definitions by recursion in checkPath. An empty string means no
 * fault at every level; requireDeclaredParts joins the remaining faults into one exception, while
 * Screen::childrenBuilt uses checkPart for a single object.
 */
#include "PartCheck.h"

#include "Screen.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"

namespace cz {

namespace {

// Collects from every keyframe of every layer and keeps repeats, because one name may stand for
// different objects on different frames and checkPath has to test each of them.
std::vector<const ItemDef*> itemsNamed(const SymbolDef& def, const std::string& name) {
    std::vector<const ItemDef*> out;
    for (auto& layer : def.layers)
        for (auto& key : layer.keys)
            for (auto& item : key.items)
                if (item.name == name) out.push_back(&item);
    return out;
}

// What the library builds for an item, bare.
std::shared_ptr<DisplayObject> prototypeOf(const SymbolLibrary& library, const ItemDef& item) {
    switch (item.kind) {
        case ItemDef::Kind::Instance:
            return library.prototype(item.symbol);
        case ItemDef::Kind::Shape:
            return std::make_shared<Shape>();
        case ItemDef::Kind::Text:
            return std::make_shared<TextField>();
        case ItemDef::Kind::Bitmap:
            return std::make_shared<Bitmap>();
    }
    return nullptr;
}

// Consumes one name per call: for 'potmc.con' it looks up potmc here, then calls itself with 'con'
// on the symbol that potmc is an instance of.
std::string checkPath(const SymbolLibrary& library, const SymbolDef& def, std::string_view path, const PartBase& part,
                      bool top) {
    size_t dot = path.find('.');
    std::string name(path.substr(0, dot));
    auto items = itemsNamed(def, name);
    if (items.empty()) {
        // An optional part may be missing at any depth, but one that is placed still has to pass
        // the type test below.
        if (part.optional()) return {};
        return "no instance named '" + name + "'" + (top ? "" : " in '" + def.name + "'");
    }
    for (const ItemDef* item : items) {
        auto proto = prototypeOf(library, *item);
        const DisplayObject& obj = *proto;
        if (dot == std::string_view::npos) {
            if (!part.accepts(obj)) return "'" + name + "' is a " + typeNameOf(typeid(obj));
            continue;
        }
        auto inner = item->kind == ItemDef::Kind::Instance ? library.find(item->symbol) : nullptr;
        if (!inner) return "'" + name + "' is a " + typeNameOf(typeid(obj)) + ", which holds no instances";
        if (auto fault = checkPath(library, *inner, path.substr(dot + 1), part, false); !fault.empty()) return fault;
    }
    return {};
}

}  // namespace

std::string partFaultLine(const SymbolDef& def, const PartBase& part, const std::string& what) {
    return def.file + ": symbol '" + def.name + "': part '" + part.path() + "' (" + part.typeName() + "): " + what;
}

std::string checkPart(const SymbolLibrary& library, const SymbolDef& def, const PartBase& part) {
    return checkPath(library, def, part.path(), part, true);
}

std::vector<std::string> checkDeclaredParts(const SymbolLibrary& library) {
    std::vector<std::string> out;
    for (const std::string& symbol : library.classSymbols()) {
        auto def = library.find(symbol);
        if (!def) continue;
        // The part pointers read below belong to this object, so it has to stay alive until the
        // loop over them ends.
        auto made = library.prototype(symbol);
        auto* screen = dynamic_cast<Screen*>(made.get());
        if (!screen) continue;
        for (const PartBase* part : screen->parts())
            if (auto fault = checkPart(library, *def, *part); !fault.empty())
                out.push_back(partFaultLine(*def, *part, fault));
    }
    return out;
}

void requireDeclaredParts(const SymbolLibrary& library) {
    std::string lines;
    for (auto& fault : checkDeclaredParts(library)) lines += (lines.empty() ? "" : "\n") + fault;
    if (!lines.empty()) throw PartError(lines);
}

}  // namespace cz

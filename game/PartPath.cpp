/*
 * Walks the display tree one name at a time to resolve a dotted path. findPart reports a miss as
 * nullptr; requirePart builds on it and turns a miss or a wrong type into a PartError.
 */
#include "PartPath.h"

#include "Part.h"
#include "engine/display/Container.h"

namespace cz {

std::shared_ptr<DisplayObject> findPart(const DisplayObject* root, std::string_view path) {
    const DisplayObject* at = root;
    std::shared_ptr<DisplayObject> found;
    while (at) {
        size_t dot = path.find('.');
        auto* container = dynamic_cast<const Container*>(at);
        // For 'content.add1' the first pass finds content and the second add1; an object that is
        // no Container ends the search as a miss.
        found = container ? container->getChildByName(std::string(path.substr(0, dot))) : nullptr;
        if (dot == std::string_view::npos || !found) return found;
        path.remove_prefix(dot + 1);
        at = found.get();
    }
    return nullptr;
}

std::shared_ptr<DisplayObject> requirePart(const DisplayObject& root, std::string_view path, const std::type_info& type,
                                           bool (*accepts)(const DisplayObject&)) {
    auto found = findPart(&root, path);
    std::string at = "'" + root.name() + "' (" + root.symbolName() + "): part '" + std::string(path) + "' (" +
                     typeNameOf(type) + "): ";
    if (!found) throw PartError(at + "not there");
    const DisplayObject& obj = *found;
    if (!accepts(obj)) throw PartError(at + "is a " + typeNameOf(typeid(obj)));
    return found;
}

}  // namespace cz

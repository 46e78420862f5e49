// Display objects found by a dotted path of instance names below an object:
// "content.inputView.add1" is the child "add1" of "inputView" of "content".
// The one lookup behind declared parts and the panels' optional parts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/display/DisplayObject.h"

namespace cz {

// The object at `path` below `root`, or nullptr (also for a null root).
std::shared_ptr<DisplayObject> findPart(const DisplayObject* root, std::string_view path);
inline std::shared_ptr<DisplayObject> findPart(const std::shared_ptr<DisplayObject>& root, std::string_view path) {
    return findPart(root.get(), path);
}
template <class T>
std::shared_ptr<T> findPartAs(const std::shared_ptr<DisplayObject>& root, std::string_view path) {
    return std::dynamic_pointer_cast<T>(findPart(root, path));
}

// The object at `path` below `root`, of type T, for code that reaches past
// its own declared parts; a PartError naming the path and the type when there is none.
std::shared_ptr<DisplayObject> requirePart(const DisplayObject& root, std::string_view path, const std::type_info& type,
                                           bool (*accepts)(const DisplayObject&));
template <class T>
T& requirePart(const DisplayObject& root, std::string_view path) {
    auto found = requirePart(root, path, typeid(T),
                             [](const DisplayObject& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    return static_cast<T&>(*found);
}

}  // namespace cz

/*
 * Registers each declared part with its screen and resolves it on use. The constructor hands the
 * part to Screen::declare; lookup later walks the path with findPart and words its errors through
 * Screen::partFault.
 */
#include "Part.h"

#include <cxxabi.h>

#include <cstdlib>

#include "PartPath.h"
#include "Screen.h"

namespace cz {

std::string typeNameOf(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // The demangler allocates its result with malloc, and name already holds a copy; free accepts
    // the null of a failed call.
    std::free(readable);
    // The game's own namespaces say nothing to the reader of a fault.
    for (std::string ns : {"(anonymous namespace)::", "cz::"})
        for (size_t at; (at = name.find(ns)) != std::string::npos;) name.erase(at, ns.size());
    return name;
}

PartBase::PartBase(Screen* owner, std::string path, bool optional)
    : owner_(owner), path_(std::move(path)), optional_(optional) {
    owner_->declare(*this);
}

std::shared_ptr<DisplayObject> PartBase::lookup() const {
    auto found = found_.lock();
    if (!found || found->isDisposed()) {
        // The cache is weak, so it does not keep a dropped child alive; a disposed one is searched
        // for again even if something still holds it.
        found = findPart(owner_, path_);
        found_ = found;
    }
    if (found && !accepts(*found)) {
        const DisplayObject& obj = *found;
        throw PartError(owner_->partFault(*this, "is a " + typeNameOf(typeid(obj))));
    }
    if (!found && !optional_)
        throw PartError(owner_->partFault(*this, "not on frame " + std::to_string(owner_->currentFrame())));
    return found;
}

}  // namespace cz

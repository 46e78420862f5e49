// Declared parts: the named children a class that implements a library symbol
// relies on, written as its members.
//
//     Part<MovieClip> box{this, "box"};                 // required
//     Part<SquashButton> back{this, "btback"};          // of a registered class
//     Part<MovieClip> marker{this, "potmc.con"};        // a dotted path
//     OptionalPart<TextField> hint{this, "hint"};       // may be absent
//     PartSeries<MovieClip> cards{this, "box.bt", 1, 6}; // box.bt1 .. box.bt6
//     PartSeries<MovieClip> pics{this, "box.bt", 1, 6, ".con"}; // box.bt1.con ..
//
// The library checks every declaration of every registered class when the
// game is installed, and each object checks its own when it is built: a part
// that no frame of the symbol places, or that is not of the declared type, is
// a PartError naming the symbol, the path and the expected type. A part is
// looked up when it is used (an animation may replace it frame by frame) and
// kept until its object is disposed; using a required part on a frame that
// does not place it is a PartError too.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace cz {

class Screen;

// A library and a class that do not fit together: the game cannot run.
class PartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The readable name of a C++ type ("MovieClip", "SquashButton").
std::string typeNameOf(const std::type_info& type);

class PartBase {
public:
    PartBase(Screen* owner, std::string path, bool optional);
    PartBase(const PartBase&) = delete;
    PartBase& operator=(const PartBase&) = delete;
    virtual ~PartBase() = default;

    const std::string& path() const { return path_; }
    bool optional() const { return optional_; }
    virtual std::string typeName() const = 0;
    virtual bool accepts(const DisplayObject& obj) const = 0;

protected:
    // The object at the path now, of the declared type; nullptr when absent.
    // A present object of another type, or an absent required part, throws.
    std::shared_ptr<DisplayObject> lookup() const;

private:
    Screen* owner_;
    std::string path_;
    bool optional_;
    mutable std::weak_ptr<DisplayObject> found_;
};

template <class T>
class TypedPart : public PartBase {
public:
    std::string typeName() const override { return typeNameOf(typeid(T)); }
    bool accepts(const DisplayObject& obj) const override {
        if constexpr (std::is_base_of_v<T, DisplayObject>)
            return true;
        else
            return dynamic_cast<const T*>(&obj) != nullptr;
    }

protected:
    using PartBase::PartBase;
    std::shared_ptr<T> find() const { return std::static_pointer_cast<T>(lookup()); }
};

template <class T>
class Part : public TypedPart<T> {
public:
    Part(Screen* owner, std::string path) : TypedPart<T>(owner, std::move(path), false) {}
    T& operator*() const { return *this->find(); }
    T* operator->() const { return this->find().get(); }
    std::shared_ptr<T> ptr() const { return this->find(); }
};

template <class T>
class OptionalPart : public TypedPart<T> {
public:
    OptionalPart(Screen* owner, std::string path) : TypedPart<T>(owner, std::move(path), true) {}
    // Null while the object has no such child.
    std::shared_ptr<T> get() const { return this->find(); }
    explicit operator bool() const { return get() != nullptr; }
};

// Parts at paths made of a prefix, the numbers first..last and a suffix
// ("oo1" .. "oo6", "box.bt1.con" .. "box.bt6.con"), reached by their number.
template <class T>
class PartSeries {
public:
    PartSeries(Screen* owner, const std::string& prefix, int first, int last, const std::string& suffix = {})
        : first_(first) {
        for (int n = first; n <= last; ++n)
            parts_.push_back(std::make_unique<Part<T>>(owner, prefix + std::to_string(n) + suffix));
    }
    Part<T>& at(int number) const { return *parts_.at(size_t(number - first_)); }
    int first() const { return first_; }
    int last() const { return first_ + int(parts_.size()) - 1; }

private:
    int first_;
    std::vector<std::unique_ptr<Part<T>>> parts_;
};

}  // namespace cz

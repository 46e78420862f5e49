// Small typed values kept on a display object by the game (`px`, `done`, `sp`)
// or set by the asset library (a piece's `index`). Numbers are doubles; an
// object value keeps a display object alive.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

namespace cz {

class DisplayObject;

class PropertyBag {
public:
    using Value = std::variant<std::monostate, bool, double, std::string, std::shared_ptr<DisplayObject>>;

    void set(const std::string& key, Value v) { values_[key] = std::move(v); }
    // Every number is kept as a double (an int overload would also catch doubles and cut them).
    template <class N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
    void set(const std::string& key, N v) {
        values_[key] = double(v);
    }
    void set(const std::string& key, bool v) { values_[key] = v; }  // a flag stays a flag
    void set(const std::string& key, const char* v) { values_[key] = std::string(v); }
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    void erase(const std::string& key) { values_.erase(key); }
    const Value* find(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    double number(const std::string& key, double fallback = 0) const {
        auto* v = find(key);
        if (!v) return fallback;
        if (auto* d = std::get_if<double>(v)) return *d;
        if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
        return fallback;
    }
    bool flag(const std::string& key, bool fallback = false) const {
        auto* v = find(key);
        if (!v) return fallback;
        if (auto* b = std::get_if<bool>(v)) return *b;
        if (auto* d = std::get_if<double>(v)) return *d != 0;
        return fallback;
    }
    std::string text(const std::string& key, const std::string& fallback = {}) const {
        auto* v = find(key);
        if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
        return fallback;
    }
    std::shared_ptr<DisplayObject> object(const std::string& key) const {
        auto* v = find(key);
        if (auto* o = v ? std::get_if<std::shared_ptr<DisplayObject>>(v) : nullptr) return *o;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> objectAs(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(object(key));
    }

    const std::map<std::string, Value>& all() const { return values_; }

private:
    std::map<std::string, Value> values_;
};

}  // namespace cz

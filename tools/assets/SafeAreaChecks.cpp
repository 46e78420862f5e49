#include "SafeAreaChecks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "game/SquashButton.h"

namespace cz {

namespace {

constexpr double kDesignWidth = 1080;
constexpr double kTolerance = 0.5;         // of a unit, for art drawn exactly to the area's edge
constexpr double kTextWidthPerSize = 0.6;  // a text without a box, estimated from its length
constexpr double kTextLineHeight = 1.2;
constexpr int kDeepest = 32;  // as deep as the library lets symbols place symbols

Matrix placement(const ItemDef& item) {
    return Matrix::compose(item.x, item.y, item.scaleX, item.scaleY, item.rotation);
}

Rect textBox(const TextDef& text) {
    double lines = 1 + double(std::count(text.text.begin(), text.text.end(), '\n'));
    double width = text.width > 0 ? text.width : double(text.text.size()) * text.size * kTextWidthPerSize;
    return {0, 0, width, lines * text.size * kTextLineHeight};
}

const PropertyBag::Value* prop(const ItemDef& item, const char* key) {
    for (auto& [k, value] : item.props)
        if (k == key) return &value;
    return nullptr;
}
bool flag(const ItemDef& item, const char* key) {
    auto* v = prop(item, key);
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}
std::optional<double> number(const ItemDef& item, const char* key) {
    auto* v = prop(item, key);
    if (v && std::holds_alternative<double>(*v)) return std::get<double>(*v);
    return std::nullopt;
}

// A scenery marked so, with all that is on it (its buttons excepted).
bool isScenery(const ItemDef& item) { return flag(item, "background"); }
// A character measured in its first frame: its rest pose, not the moves its other frames play.
bool atRest(const ItemDef& item) { return flag(item, "restPose"); }
// A world that code scrolls sideways: the span of its own x that scrolling
// brings into the safe area, on every screen.
std::optional<std::pair<double, double>> worldSpan(const ItemDef& item) {
    auto left = number(item, "spanLeft"), right = number(item, "spanRight");
    if (left && right) return std::pair{*left, *right};
    return std::nullopt;
}

// The x range a part must keep to: the safe area, or the span of a scrolling
// world that its scrolling brings into the safe area.
struct Area {
    double left, right;
    std::string world;  // the world's path; empty for the safe area itself
    friend bool operator==(const Area&, const Area&) = default;
};

// What holds for the items of one symbol on the way down.
struct Context {
    Area area;
    std::optional<Rect> clip = std::nullopt;  // the masks above, in the design's space
    bool scenery = false;                     // below a part marked background: only buttons answer
    bool restOnly = false;                    // this symbol's first frame only
};

class SafeAreaCheck {
public:
    SafeAreaCheck(const SymbolLibrary& library, const SafeAreaRule& rule) : library_(library), rule_(rule) {}

    std::vector<std::string> run() {
        auto game = library_.find(rule_.gameClip);
        if (!game) return {"safeArea: no symbol '" + rule_.gameClip + "'"};
        std::set<std::string> checked(rule_.screens.begin(), rule_.screens.end());
        for (auto& layer : game->layers)
            for (auto& key : layer.keys)
                for (auto& item : key.items)
                    if (item.kind == ItemDef::Kind::Instance && checked.erase(item.symbol))
                        if (auto screen = library_.find(item.symbol)) {
                            screen_ = &*screen;
                            walk(*screen, placement(item), "", 0, {{rule_.left, rule_.right, ""}});
                        }
        for (auto& missing : checked)
            findings_.push_back("safeArea: no screen '" + missing + "' on the frames of '" + rule_.gameClip + "'");
        foldIntoParts();
        for (auto& [key, reach] : reach_) report(key.second, reach);
        return std::move(findings_);
    }

private:
    struct Reach {
        const SymbolDef* screen;
        Area area;
        double left, right;
    };
    using Key = std::pair<std::string, std::string>;  // the screen's name, the part's path

    bool isButton(const ItemDef& item) {
        if (item.kind != ItemDef::Kind::Instance || !library_.hasClass(item.symbol)) return false;
        auto [it, fresh] = buttons_.try_emplace(item.symbol, false);
        if (fresh) it->second = dynamic_cast<SquashButton*>(library_.prototype(item.symbol).get()) != nullptr;
        return it->second;
    }
    bool answersForItself(const ItemDef& item) { return !item.name.empty() || isButton(item); }

    // A backdrop `bg`, a scenery or a scrolling world:
    // its own art may run to the edges.
    static bool ownArtIsBackground(const ItemDef& item) {
        return item.name == "bg" || isScenery(item) || worldSpan(item);
    }

    // The items of one symbol's keyframe that are drawn, each with the mask that clips it.
    template <class Fn>
    void forEachDrawn(const KeyframeDef& key, Fn&& fn) {
        std::set<std::string> masks;
        for (auto& item : key.items)
            if (!item.mask.empty()) masks.insert(item.mask);
        for (auto& item : key.items) {
            if (masks.count(item.name)) continue;  // a mask is not drawn
            auto mask = std::find_if(key.items.begin(), key.items.end(),
                                     [&](const ItemDef& m) { return !item.mask.empty() && m.name == item.mask; });
            fn(item, mask == key.items.end() ? nullptr : &*mask);
        }
    }
    template <class Fn>
    void forEachKey(const SymbolDef& def, bool restOnly, Fn&& fn) {
        for (auto& layer : def.layers)
            for (auto& key : layer.keys)
                if (!restOnly || key.frame == 1) forEachDrawn(key, fn);
    }

    // The art of one item in its parent's space: all of it, else without what
    // answers for itself.
    Rect artOf(const ItemDef& item, int depth, bool whole) {
        Matrix m = placement(item);
        switch (item.kind) {
            case ItemDef::Kind::Shape: {
                Rect r;
                for (auto& path : item.paths) r = r.united(path.bounds());
                return m.transformRect(r);
            }
            case ItemDef::Kind::Text:
                return m.transformRect(textBox(item.text));
            case ItemDef::Kind::Bitmap:
                return {};  // its picture's size is known only when it is built
            case ItemDef::Kind::Instance:
                return m.transformRect(ownArt(item.symbol, depth + 1, whole || isButton(item), atRest(item)));
        }
        return {};
    }

    // A symbol's art over its keyframes (or its first frame only), masks cut
    // out: all of it, or only the items that do not answer for themselves.
    Rect ownArt(const std::string& symbol, int depth, bool whole, bool restOnly) {
        std::string key = std::string(whole ? "*" : "") + (restOnly ? "1" : "") + "\n" + symbol;
        if (auto it = art_.find(key); it != art_.end()) return it->second;
        Rect r;
        auto def = library_.find(symbol);
        if (def && depth < kDeepest)
            forEachKey(*def, restOnly, [&](const ItemDef& item, const ItemDef* mask) {
                if (!whole && answersForItself(item)) return;
                Rect a = artOf(item, depth, whole);
                if (mask) a = a.intersected(artOf(*mask, depth, true));
                r = r.united(a);
            });
        return art_[key] = r;
    }

    void walk(const SymbolDef& def, const Matrix& toScreen, const std::string& path, int depth, const Context& ctx) {
        if (depth >= kDeepest) return;
        forEachKey(def, ctx.restOnly, [&](const ItemDef& item, const ItemDef* mask) {
            std::string at = path.empty() ? item.name : item.name.empty() ? path : path + "." + item.name;
            Context inner = ctx;
            inner.restOnly = atRest(item);
            if (mask) {
                Rect window = toScreen.transformRect(artOf(*mask, depth, true));
                inner.clip = ctx.clip ? ctx.clip->intersected(window) : window;
            }
            bool button = isButton(item);
            if (button || (answersForItself(item) && !ctx.scenery)) {
                if (at.empty()) at = "(" + item.symbol + ")";
                if (button || !ownArtIsBackground(item))
                    pose(at, toScreen.transformRect(artOf(item, depth, false)), inner);
                if (button) return;  // measured whole
            }
            if (item.kind != ItemDef::Kind::Instance) return;
            auto child = library_.find(item.symbol);
            if (!child) return;
            Matrix m = placement(item).concat(toScreen);
            if (isScenery(item)) inner.scenery = true;
            if (auto span = worldSpan(item)) {
                double a = m.apply({span->first, 0}).x, b = m.apply({span->second, 0}).x;
                inner.area = {std::min(a, b), std::max(a, b), at};
            }
            walk(*child, m, at, depth + 1, inner);
        });
    }

    // One pose of a part, as far as its masks show it: a finding when it
    // leaves its area. Beside the design, a part shows nowhere; in a world,
    // scrolling shows every part.
    void pose(const std::string& path, Rect r, const Context& ctx) {
        if (ctx.clip) r = r.intersected(*ctx.clip);
        if (r.isEmpty()) return;
        if (ctx.area.world.empty() && (r.right() <= 0 || r.x >= kDesignWidth)) return;
        if (r.x >= ctx.area.left - kTolerance && r.right() <= ctx.area.right + kTolerance) return;
        auto [it, fresh] = reach_.try_emplace(Key{screen_->name, path}, Reach{screen_, ctx.area, r.x, r.right()});
        if (!fresh) {
            it->second.left = std::min(it->second.left, r.x);
            it->second.right = std::max(it->second.right, r.right());
        }
    }

    // A part that leaves its area together with a part around it is one
    // finding: the outer part's, reaching as far as both.
    // (A path sorts before the paths below it, so the outer part is met first.)
    void foldIntoParts() {
        for (auto it = reach_.begin(); it != reach_.end();) {
            auto& [screen, path] = it->first;
            auto outer = reach_.end();
            for (size_t dot = path.rfind('.'); dot != std::string::npos && outer == reach_.end();
                 dot = dot ? path.rfind('.', dot - 1) : std::string::npos) {
                auto found = reach_.find({screen, path.substr(0, dot)});
                if (found != reach_.end() && found->second.area == it->second.area) outer = found;
            }
            if (outer == reach_.end()) {
                ++it;
                continue;
            }
            outer->second.left = std::min(outer->second.left, it->second.left);
            outer->second.right = std::max(outer->second.right, it->second.right);
            it = reach_.erase(it);
        }
    }

    void report(const std::string& path, const Reach& reach) {
        auto whole = [](double v) { return std::to_string(long(std::lround(v))); };
        std::string where = reach.area.world.empty()
                                ? "the safe area"
                                : "the span that scrolling '" + reach.area.world + "' brings into the safe area";
        findings_.push_back(reach.screen->file + ": symbol '" + reach.screen->name + "': '" + path + "' reaches x " +
                            whole(reach.left) + " to " + whole(reach.right) + ", outside " + where + " x " +
                            whole(reach.area.left) + " to " + whole(reach.area.right));
    }

    const SymbolLibrary& library_;
    const SafeAreaRule& rule_;
    const SymbolDef* screen_ = nullptr;
    std::map<std::string, Rect> art_;
    std::map<std::string, bool> buttons_;
    std::map<Key, Reach> reach_;
    std::vector<std::string> findings_;
};

}  // namespace

std::vector<std::string> checkSafeArea(const SymbolLibrary& library, const SafeAreaRule& rule) {
    return SafeAreaCheck(library, rule).run();
}

}  // namespace cz

#include "SafeAreaChecks.h"

#include <algorithm>
#include <cmath>
#include <map>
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
                        if (auto screen = library_.find(item.symbol)) walk(*screen, placement(item), "", 0);
        for (auto& missing : checked)
            findings_.push_back("safeArea: no screen '" + missing + "' on the frames of '" + rule_.gameClip + "'");
        for (auto& [path, reach] : reach_) report(path, reach);
        return std::move(findings_);
    }

private:
    struct Reach {
        const SymbolDef* screen;
        double left, right;
    };

    bool isButton(const ItemDef& item) {
        if (item.kind != ItemDef::Kind::Instance || !library_.hasClass(item.symbol)) return false;
        auto [it, fresh] = buttons_.try_emplace(item.symbol, false);
        if (fresh) it->second = dynamic_cast<SquashButton*>(library_.prototype(item.symbol).get()) != nullptr;
        return it->second;
    }
    bool answersForItself(const ItemDef& item) { return !item.name.empty() || isButton(item); }

    // A backdrop (the Parts name it `bg`) or art marked as background may run
    // to the edges; the named parts on it still answer for themselves.
    static bool isBackground(const ItemDef& item) {
        if (item.name == "bg") return true;
        for (auto& [key, value] : item.props)
            if (key == "background" && std::holds_alternative<bool>(value) && std::get<bool>(value)) return true;
        return false;
    }

    // The art of one item in its parent's space: a button's whole art, else
    // without what answers for itself.
    Rect artOf(const ItemDef& item, int depth) {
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
                return m.transformRect(ownArt(item.symbol, depth + 1, isButton(item)));
        }
        return {};
    }

    // A symbol's art over all its keyframes, masks cut out: all of it, or only
    // the items that do not answer for themselves.
    Rect ownArt(const std::string& symbol, int depth, bool whole = false) {
        std::string key = (whole ? "*" : "") + symbol;
        if (auto it = art_.find(key); it != art_.end()) return it->second;
        Rect r;
        auto def = library_.find(symbol);
        if (def && depth < kDeepest)
            for (auto& layer : def->layers)
                for (auto& key : layer.keys) {
                    std::set<std::string> masks;
                    for (auto& item : key.items)
                        if (!item.mask.empty()) masks.insert(item.mask);
                    for (auto& item : key.items) {
                        if ((!whole && answersForItself(item)) || masks.count(item.name)) continue;
                        Rect a = artOf(item, depth);
                        if (!item.mask.empty())
                            for (auto& mask : key.items)
                                if (mask.name == item.mask) a = a.intersected(artOf(mask, depth));
                        r = r.united(a);
                    }
                }
        return art_[key] = r;
    }

    void walk(const SymbolDef& def, const Matrix& toScreen, const std::string& path, int depth) {
        if (depth >= kDeepest) return;
        if (depth == 0) screen_ = &def;
        for (auto& layer : def.layers)
            for (auto& key : layer.keys)
                for (auto& item : key.items) {
                    std::string at = path.empty() ? item.name : item.name.empty() ? path : path + "." + item.name;
                    if (answersForItself(item)) {
                        if (at.empty()) at = "(" + item.symbol + ")";
                        if (!isBackground(item)) pose(at, toScreen.transformRect(artOf(item, depth)));
                        if (isButton(item)) continue;  // measured whole
                    }
                    if (item.kind == ItemDef::Kind::Instance)
                        if (auto child = library_.find(item.symbol))
                            walk(*child, placement(item).concat(toScreen), at, depth + 1);
                }
    }

    // One pose of a part: a finding when it shows on the design's width but leaves the area.
    void pose(const std::string& path, const Rect& r) {
        if (r.isEmpty() || r.right() <= 0 || r.x >= kDesignWidth) return;
        if (r.x >= rule_.left - kTolerance && r.right() <= rule_.right + kTolerance) return;
        auto [it, fresh] = reach_.try_emplace(screenName() + "\n" + path, Reach{screen_, r.x, r.right()});
        if (!fresh) {
            it->second.left = std::min(it->second.left, r.x);
            it->second.right = std::max(it->second.right, r.right());
        }
    }
    std::string screenName() const { return screen_ ? screen_->name : std::string(); }

    void report(const std::string& key, const Reach& reach) {
        std::string path = key.substr(key.find('\n') + 1);
        auto whole = [](double v) { return std::to_string(long(std::lround(v))); };
        findings_.push_back(reach.screen->file + ": symbol '" + reach.screen->name + "': '" + path + "' reaches x " +
                            whole(reach.left) + " to " + whole(reach.right) + ", outside the safe area x " +
                            whole(rule_.left) + " to " + whole(rule_.right));
    }

    const SymbolLibrary& library_;
    const SafeAreaRule& rule_;
    const SymbolDef* screen_ = nullptr;
    std::map<std::string, Rect> art_;
    std::map<std::string, bool> buttons_;
    std::map<std::string, Reach> reach_;
    std::vector<std::string> findings_;
};

}  // namespace

std::vector<std::string> checkSafeArea(const SymbolLibrary& library, const SafeAreaRule& rule) {
    return SafeAreaCheck(library, rule).run();
}

}  // namespace cz

#include "SymbolParser.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "SvgPath.h"
#include "engine/display/Graphics.h"

namespace cz {

using nlohmann::json;

bool parseColor(const std::string& s, Color& out) {
    if (s.size() < 2 || s[0] != '#') return false;
    std::string hex = s.substr(1);
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) return false;
    if (!std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit((unsigned char)c); })) return false;
    unsigned long v = std::stoul(hex, nullptr, 16);
    if (hex.size() == 6)
        out = Color::fromRgb(std::uint32_t(v));
    else
        out = Color::fromRgb(std::uint32_t(v >> 8), (v & 255) / 255.0);
    return true;
}

namespace {

// Timelines longer than this are not art but a fault in the file.
constexpr long long kMaxFrames = 100000;

// A whole frame number from 1 to kMaxFrames, or 0.
int frameNumber(const json& j) {
    if (!j.is_number_integer()) return 0;
    long long v = j.get<long long>();
    return v >= 1 && v <= kMaxFrames ? int(v) : 0;
}

class Parser {
public:
    Parser(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    std::shared_ptr<SymbolDef> symbol(const std::string& name, const json& j);

private:
    // Reports a fault at a field path and returns false, so checks read as `return fail(...)`.
    bool fail(const std::string& field, const std::string& what) {
        std::string at = field.empty() ? "" : (field[0] == '.' ? field.substr(1) : field) + ": ";
        errors_.push_back(file_ + ": symbol '" + symbol_ + "': " + at + what);
        return false;
    }
    bool number(const json& j, const char* key, double& out, const std::string& at) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return fail(at + "." + key, "expected a number");
        out = it->get<double>();
        return true;
    }
    bool text(const json& j, const char* key, std::string& out, const std::string& at) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) return fail(at + "." + key, "expected text");
        out = it->get<std::string>();
        return true;
    }
    bool flag(const json& j, const char* key, std::optional<bool>& out, const std::string& at) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return fail(at + "." + key, "expected true or false");
        out = it->get<bool>();
        return true;
    }
    bool unknownKeys(const json& j, std::initializer_list<const char*> known, const std::string& at) {
        bool ok = true;
        for (const auto& item : j.items()) {
            const std::string& k = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; }))
                ok = fail(at + "." + k, "unknown field");
        }
        return ok;
    }

    bool paint(const json& j, Paint& out, const std::string& at);
    bool shape(const json& j, VectorPath& out, const std::string& at);
    bool item(const json& j, ItemDef& out, const std::string& at);
    bool keyframe(const json& j, KeyframeDef& out, const std::string& at);
    bool action(const json& j, ActionDef& out, const std::string& at);
    bool frameRef(const json& j, const SymbolDef& def, int& frame, const std::string& at);
    bool actionList(const json& list, const SymbolDef& def, const std::string& at, std::vector<ActionDef>& out);

    std::string file_, symbol_;
    std::vector<std::string>& errors_;
};

bool Parser::paint(const json& j, Paint& out, const std::string& at) {
    if (j.is_string()) {
        Color c;
        if (j.get<std::string>() == "none") return true;
        if (!parseColor(j.get<std::string>(), c)) return fail(at, "expected a colour like #rrggbb");
        out = Paint::solid(c);
        return true;
    }
    if (!j.is_object()) return fail(at, "expected a colour or a gradient");
    auto coords = [&](const char* key, int n, std::vector<double>& v) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_array() || int(it->size()) != n ||
            !std::all_of(it->begin(), it->end(), [](const json& e) { return e.is_number(); }))
            return fail(at + "." + key, "expected " + std::to_string(n) + " numbers");
        for (auto& e : *it) v.push_back(e.get<double>());
        return true;
    };
    std::vector<double> v;
    if (coords("linear", 4, v)) {
        out.kind = Paint::Kind::Linear;
        out.p0 = {v[0], v[1]};
        out.p1 = {v[2], v[3]};
    } else if (v.clear(), coords("radial", 3, v)) {
        out.kind = Paint::Kind::Radial;
        out.p0 = out.p1 = {v[0], v[1]};
        out.radius = v[2];
        std::vector<double> f;
        if (coords("focal", 2, f)) out.p1 = {f[0], f[1]};
    } else {
        return fail(at, "a gradient needs \"linear\": [x0, y0, x1, y1] or \"radial\": [cx, cy, r]");
    }
    auto stops = j.find("stops");
    if (stops == j.end() || !stops->is_array() || stops->size() < 2)
        return fail(at + ".stops", "expected at least two [offset, \"#colour\"] stops");
    for (size_t i = 0; i < stops->size(); ++i) {
        const json& s = (*stops)[i];
        Color c;
        if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_string() ||
            !parseColor(s[1].get<std::string>(), c))
            return fail(at + ".stops[" + std::to_string(i) + "]", "expected [offset, \"#colour\"]");
        out.stops.push_back({std::clamp(s[0].get<double>(), 0.0, 1.0), c});
    }
    return true;
}

bool Parser::shape(const json& j, VectorPath& out, const std::string& at) {
    if (!j.is_object()) return fail(at, "expected a shape object");
    if (!unknownKeys(j,
                     {"circle", "ellipse", "rect", "radius", "path", "line", "fill", "stroke", "width", "caps", "joins",
                      "dash", "evenOdd"},
                     at))
        return false;
    auto nums = [&](const char* key, size_t minN, std::vector<double>& v) {
        const json& a = j[key];
        if (!a.is_array() || a.size() < minN ||
            !std::all_of(a.begin(), a.end(), [](const json& e) { return e.is_number(); }))
            return fail(at + "." + key, "expected at least " + std::to_string(minN) + " numbers");
        for (auto& e : a) v.push_back(e.get<double>());
        return true;
    };
    Graphics g;  // reuse the drawing calls for the basic figures
    std::vector<double> v;
    int figures = 0;
    if (j.contains("circle")) {
        ++figures;
        if (!nums("circle", 3, v)) return false;
        g.drawCircle(v[0], v[1], v[2]);
    }
    if (j.contains("ellipse")) {
        ++figures;
        if (!nums("ellipse", 4, v)) return false;
        g.drawEllipse(v[0] - v[2], v[1] - v[3], 2 * v[2], 2 * v[3]);
    }
    if (j.contains("rect")) {
        ++figures;
        if (!nums("rect", 4, v)) return false;
        double r = 0;
        if (!number(j, "radius", r, at)) return false;
        if (r > 0)
            g.drawRoundRect(v[0], v[1], v[2], v[3], 2 * r);
        else
            g.drawRect(v[0], v[1], v[2], v[3]);
    }
    if (j.contains("line")) {
        ++figures;
        if (!nums("line", 4, v)) return false;
        if (v.size() % 2) return fail(at + ".line", "expected pairs of numbers");
        g.moveTo(v[0], v[1]);
        for (size_t i = 2; i + 1 < v.size(); i += 2) g.lineTo(v[i], v[i + 1]);
    }
    if (j.contains("path")) {
        ++figures;
        if (!j["path"].is_string()) return fail(at + ".path", "expected SVG path data");
        std::string err;
        if (!parseSvgPath(j["path"].get<std::string>(), out.commands, err)) return fail(at + ".path", err);
    }
    if (figures != 1) return fail(at, "a shape needs exactly one of circle, ellipse, rect, line, path");
    for (auto& p : g.paths()) out.commands.insert(out.commands.end(), p.commands.begin(), p.commands.end());

    if (j.contains("fill") && !paint(j["fill"], out.fill, at + ".fill")) return false;
    if (j.contains("stroke")) {
        if (!paint(j["stroke"], out.stroke.paint, at + ".stroke")) return false;
        out.stroke.width = 6;  // the house outline
    }
    if (!number(j, "width", out.stroke.width, at)) return false;
    std::string caps = "round", joins = "round";
    if (!text(j, "caps", caps, at) || !text(j, "joins", joins, at)) return false;
    if (caps == "round")
        out.stroke.cap = LineCap::Round;
    else if (caps == "square")
        out.stroke.cap = LineCap::Square;
    else if (caps == "none" || caps == "butt")
        out.stroke.cap = LineCap::None;
    else
        return fail(at + ".caps", "expected round, square or none");
    if (joins == "round")
        out.stroke.join = LineJoin::Round;
    else if (joins == "miter")
        out.stroke.join = LineJoin::Miter;
    else if (joins == "bevel")
        out.stroke.join = LineJoin::Bevel;
    else
        return fail(at + ".joins", "expected round, miter or bevel");
    if (j.contains("dash")) {
        v.clear();
        if (!nums("dash", 2, v)) return false;
        out.stroke.dashes = v;
    }
    std::optional<bool> eo;
    if (!flag(j, "evenOdd", eo, at)) return false;
    out.evenOdd = eo.value_or(false);
    if (out.fill.isNone() && out.stroke.paint.isNone()) return fail(at, "a shape needs a fill or a stroke");
    return true;
}

bool Parser::item(const json& j, ItemDef& out, const std::string& at) {
    if (!j.is_object()) return fail(at, "expected an item object");
    if (!unknownKeys(
            j, {"symbol",        "shapes",   "text",  "bitmap",  "name",  "x",     "y",        "scale", "scaleX",
                "scaleY",        "rotation", "alpha", "visible", "props", "mask",  "blend",    "glow",  "mouseEnabled",
                "mouseChildren", "font",     "size",  "color",   "align", "width", "smoothing"},
            at))
        return false;
    int kinds = j.contains("symbol") + j.contains("shapes") + j.contains("text") + j.contains("bitmap");
    if (kinds != 1) return fail(at, "an item needs exactly one of symbol, shapes, text, bitmap");
    if (!text(j, "name", out.name, at)) return false;
    double scale = 1;
    if (!number(j, "x", out.x, at) || !number(j, "y", out.y, at) || !number(j, "scale", scale, at)) return false;
    out.scaleX = out.scaleY = scale;
    if (!number(j, "scaleX", out.scaleX, at) || !number(j, "scaleY", out.scaleY, at) ||
        !number(j, "rotation", out.rotation, at) || !number(j, "alpha", out.alpha, at))
        return false;
    std::optional<bool> vis;
    if (!flag(j, "visible", vis, at) || !flag(j, "mouseEnabled", out.mouseEnabled, at) ||
        !flag(j, "mouseChildren", out.mouseChildren, at))
        return false;
    out.visible = vis.value_or(true);
    if (!text(j, "mask", out.mask, at)) return false;
    std::string blend = "normal";
    if (!text(j, "blend", blend, at)) return false;
    if (blend == "normal")
        out.blend = BlendMode::Normal;
    else if (blend == "layer")
        out.blend = BlendMode::Layer;
    else if (blend == "erase")
        out.blend = BlendMode::Erase;
    else
        return fail(at + ".blend", "expected normal, layer or erase");
    if (auto g = j.find("glow"); g != j.end()) {
        if (!g->is_object()) return fail(at + ".glow", "expected {color, alpha, blurX, blurY, strength}");
        GlowFilter f;
        std::string col = "#ffffff";
        if (!text(*g, "color", col, at + ".glow")) return false;
        Color c;
        if (!parseColor(col, c)) return fail(at + ".glow.color", "expected a colour like #rrggbb");
        f.color = (std::uint32_t(c.r * 255 + .5) << 16) | (std::uint32_t(c.g * 255 + .5) << 8) |
                  std::uint32_t(c.b * 255 + .5);
        if (!number(*g, "alpha", f.alpha, at + ".glow") || !number(*g, "blurX", f.blurX, at + ".glow") ||
            !number(*g, "blurY", f.blurY, at + ".glow") || !number(*g, "strength", f.strength, at + ".glow"))
            return false;
        out.filters.push_back(f);
    }
    if (auto p = j.find("props"); p != j.end()) {
        if (!p->is_object()) return fail(at + ".props", "expected an object of values");
        for (auto& [k, v] : p->items()) {
            if (v.is_boolean())
                out.props.push_back({k, v.get<bool>()});
            else if (v.is_number())
                out.props.push_back({k, v.get<double>()});
            else if (v.is_string())
                out.props.push_back({k, v.get<std::string>()});
            else
                return fail(at + ".props." + k, "expected a number, text or true/false");
        }
    }
    if (j.contains("symbol")) {
        out.kind = ItemDef::Kind::Instance;
        if (!text(j, "symbol", out.symbol, at)) return false;
        if (out.symbol.empty()) return fail(at + ".symbol", "empty symbol name");
    } else if (j.contains("bitmap")) {
        out.kind = ItemDef::Kind::Bitmap;
        std::optional<bool> smoothing;
        if (!text(j, "bitmap", out.symbol, at) || !flag(j, "smoothing", smoothing, at)) return false;
        if (out.symbol.empty()) return fail(at + ".bitmap", "empty picture name");
        out.smoothing = smoothing.value_or(true);
    } else if (j.contains("shapes")) {
        out.kind = ItemDef::Kind::Shape;
        const json& s = j["shapes"];
        if (!s.is_array() || s.empty()) return fail(at + ".shapes", "expected a list of shapes");
        for (size_t i = 0; i < s.size(); ++i) {
            VectorPath p;
            if (!shape(s[i], p, at + ".shapes[" + std::to_string(i) + "]")) return false;
            out.paths.push_back(std::move(p));
        }
    } else {
        out.kind = ItemDef::Kind::Text;
        if (!text(j, "text", out.text.text, at) || !text(j, "font", out.text.font, at) ||
            !number(j, "size", out.text.size, at) || !number(j, "width", out.text.width, at))
            return false;
        if (out.text.font != "sans" && out.text.font != "sans-bold" && out.text.font != "cjk")
            return fail(at + ".font", "expected sans, sans-bold or cjk");
        std::string col, align = "left";
        if (!text(j, "color", col, at) || !text(j, "align", align, at)) return false;
        if (!col.empty()) {
            Color c;
            if (!parseColor(col, c)) return fail(at + ".color", "expected a colour like #rrggbb");
            out.text.color = (std::uint32_t(c.r * 255 + .5) << 16) | (std::uint32_t(c.g * 255 + .5) << 8) |
                             std::uint32_t(c.b * 255 + .5);
        }
        if (align == "left")
            out.text.align = 0;
        else if (align == "center")
            out.text.align = 1;
        else if (align == "right")
            out.text.align = 2;
        else
            return fail(at + ".align", "expected left, center or right");
    }
    return true;
}

bool Parser::keyframe(const json& j, KeyframeDef& out, const std::string& at) {
    if (!j.is_object()) return fail(at, "expected a keyframe object");
    if (!unknownKeys(j, {"frame", "items", "tween"}, at)) return false;
    auto f = j.find("frame");
    if (f == j.end() || !frameNumber(*f))
        return fail(at + ".frame", "expected a frame number from 1 to " + std::to_string(kMaxFrames));
    out.frame = frameNumber(*f);
    if (auto t = j.find("tween"); t != j.end()) {
        if (!t->is_string() || !(out.tween = ease::byName(t->get<std::string>())))
            return fail(at + ".tween", "unknown easing");
    }
    if (auto items = j.find("items"); items != j.end()) {
        if (!items->is_array()) return fail(at + ".items", "expected a list of items");
        for (size_t i = 0; i < items->size(); ++i) {
            ItemDef it;
            if (!item((*items)[i], it, at + ".items[" + std::to_string(i) + "]")) return false;
            out.items.push_back(std::move(it));
        }
    }
    return true;
}

bool Parser::frameRef(const json& j, const SymbolDef& def, int& frame, const std::string& at) {
    if (j.is_number_integer()) {
        frame = frameNumber(j);
        if (frame < 1 || frame > def.frames)
            return fail(at, "frame " + std::to_string(frame) + " is outside 1.." + std::to_string(def.frames));
        return true;
    }
    if (j.is_string()) {
        auto it = def.labels.find(j.get<std::string>());
        if (it == def.labels.end()) return fail(at, "no frame label '" + j.get<std::string>() + "'");
        frame = it->second;
        return true;
    }
    return fail(at, "expected a frame number or label");
}

bool Parser::action(const json& j, ActionDef& out, const std::string& at) {
    using Op = ActionDef::Op;
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "stop")
            out.op = Op::Stop;
        else if (s == "play")
            out.op = Op::Play;
        else if (s == "hide")
            out.op = Op::Hide;
        else if (s == "show")
            out.op = Op::Show;
        else if (s == "mouseChildrenOff")
            out.op = Op::MouseChildrenOff;
        else
            return fail(at, "unknown action '" + s + "'");
        return true;
    }
    if (!j.is_object() || j.empty()) return fail(at, "expected an action");
    auto has = [&](const char* k) { return j.contains(k); };
    auto str = [&](const char* k) {
        if (!j[k].is_string()) return fail(at + "." + k, "expected text");
        out.text = j[k].get<std::string>();
        return true;
    };
    if (has("gotoAndStop") || has("gotoAndPlay")) {
        out.op = has("gotoAndStop") ? Op::GotoAndStop : Op::GotoAndPlay;
        const json& target = has("gotoAndStop") ? j["gotoAndStop"] : j["gotoAndPlay"];
        if (target.is_string())
            out.text = target.get<std::string>();
        else if (target.is_number_integer())
            out.frame = frameNumber(target);
        else
            return fail(at, "expected a frame number or label to go to");
        return true;  // checked once all labels are known
    }
    if (has("hide")) {
        out.op = Op::Hide;
        return str("hide");
    }
    if (has("show")) {
        out.op = Op::Show;
        return str("show");
    }
    if (has("dispatch")) {
        out.op = Op::Dispatch;
        return str("dispatch");
    }
    if (has("stopSound")) {
        out.op = Op::StopSound;
        return str("stopSound");
    }
    if (has("playSound")) {
        out.op = Op::PlaySound;
        if (!str("playSound") || !unknownKeys(j, {"playSound", "channel", "loops", "offset"}, at)) return false;
        out.channel = "games";
        if (!text(j, "channel", out.channel, at) || !number(j, "offset", out.offset, at)) return false;
        double loops = 0;
        if (!number(j, "loops", loops, at)) return false;
        if (!(loops >= 0 && loops <= 100000)) return fail(at + ".loops", "expected a count from 0 to 100000");
        out.loops = int(loops);
        return true;
    }
    return fail(at, "unknown action");
}

// Goto targets are resolved here, once the symbol's labels are known.
bool Parser::actionList(const json& list, const SymbolDef& def, const std::string& at, std::vector<ActionDef>& out) {
    if (!list.is_array()) return fail(at, "expected a list of actions");
    for (size_t i = 0; i < list.size(); ++i) {
        ActionDef a;
        std::string aat = at + "[" + std::to_string(i) + "]";
        if (!action(list[i], a, aat)) return false;
        if (a.op == ActionDef::Op::GotoAndStop || a.op == ActionDef::Op::GotoAndPlay) {
            if (!frameRef(a.text.empty() ? json(a.frame) : json(a.text), def, a.frame, aat)) return false;
            a.text.clear();
        }
        out.push_back(std::move(a));
    }
    return true;
}

std::shared_ptr<SymbolDef> Parser::symbol(const std::string& name, const json& j) {
    symbol_ = name;
    auto def = std::make_shared<SymbolDef>();
    def->name = name;
    def->file = file_;
    if (!j.is_object()) return fail("", "expected a symbol object"), nullptr;
    if (!unknownKeys(j, {"frames", "labels", "layers", "shapes", "items", "actions", "on"}, "")) return nullptr;

    // The one-keyframe forms: "shapes" (a drawing) and "items" (a still arrangement).
    if (j.contains("shapes") || j.contains("items")) {
        if (j.contains("layers")) return fail("layers", "use either layers or shapes/items"), nullptr;
        LayerDef layer;
        KeyframeDef key;
        if (j.contains("shapes")) {
            ItemDef art;
            art.kind = ItemDef::Kind::Shape;
            json wrapped = {{"shapes", j["shapes"]}};
            if (!item(wrapped, art, "")) return nullptr;  // faults read "shapes[i]..."
            key.items.push_back(std::move(art));
        }
        if (j.contains("items")) {
            json k = {{"frame", 1}, {"items", j["items"]}};
            KeyframeDef more;
            if (!keyframe(k, more, "")) return nullptr;  // faults read "items[i]..."
            for (auto& it : more.items) key.items.push_back(std::move(it));
        }
        layer.keys.push_back(std::move(key));
        def->layers.push_back(std::move(layer));
    }
    if (auto layers = j.find("layers"); layers != j.end()) {
        if (!layers->is_array()) return fail("layers", "expected a list of layers"), nullptr;
        for (size_t li = 0; li < layers->size(); ++li) {
            const json& lj = (*layers)[li];
            std::string at = "layers[" + std::to_string(li) + "]";
            if (!lj.is_object() || !unknownKeys(lj, {"name", "keys"}, at))
                return fail(at, "expected {name, keys}"), nullptr;
            LayerDef layer;
            if (!text(lj, "name", layer.name, at)) return nullptr;
            auto keys = lj.find("keys");
            if (keys == lj.end() || !keys->is_array())
                return fail(at + ".keys", "expected a list of keyframes"), nullptr;
            for (size_t ki = 0; ki < keys->size(); ++ki) {
                KeyframeDef key;
                if (!keyframe((*keys)[ki], key, at + ".keys[" + std::to_string(ki) + "]")) return nullptr;
                if (!layer.keys.empty() && key.frame <= layer.keys.back().frame)
                    return fail(at + ".keys[" + std::to_string(ki) + "].frame",
                                "keyframes must be in increasing order"),
                           nullptr;
                layer.keys.push_back(std::move(key));
            }
            def->layers.push_back(std::move(layer));
        }
    }
    int lastKey = 1;
    for (auto& l : def->layers)
        if (!l.keys.empty()) lastKey = std::max(lastKey, l.keys.back().frame);
    def->frames = lastKey;
    if (auto f = j.find("frames"); f != j.end()) {
        if (!frameNumber(*f))
            return fail("frames", "expected a frame count from 1 to " + std::to_string(kMaxFrames)), nullptr;
        if (frameNumber(*f) < lastKey) return fail("frames", "a keyframe lies past the last frame"), nullptr;
        def->frames = frameNumber(*f);
    }
    if (auto labels = j.find("labels"); labels != j.end()) {
        if (!labels->is_object()) return fail("labels", "expected {label: frame}"), nullptr;
        for (auto& [label, f] : labels->items()) {
            if (!frameNumber(f) || frameNumber(f) > def->frames)
                return fail("labels." + label, "expected a frame from 1 to " + std::to_string(def->frames)), nullptr;
            def->labels[label] = frameNumber(f);
        }
    }
    if (auto actions = j.find("actions"); actions != j.end()) {
        if (!actions->is_object()) return fail("actions", "expected {frame or label: [actions]}"), nullptr;
        for (auto& [where, list] : actions->items()) {
            std::string at = "actions." + where;
            int frame = 0;
            bool digits = !where.empty() &&
                          std::all_of(where.begin(), where.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
            if (digits && where.size() > 9)
                return fail(at, "frame " + where + " is outside 1.." + std::to_string(def->frames)), nullptr;
            if (!frameRef(digits ? json(std::stoi(where)) : json(where), *def, frame, at)) return nullptr;
            if (!actionList(list, *def, at, def->actions[frame])) return nullptr;
        }
    }
    if (auto on = j.find("on"); on != j.end()) {
        if (!on->is_object()) return fail("on", "expected {event: [actions]}"), nullptr;
        for (auto& [event, list] : on->items()) {
            std::string at = "on." + event;
            if (!actionList(list, *def, at, def->handlers[event])) return nullptr;
        }
    }
    // Spans: an item continues from the previous keyframe of its layer when that
    // keyframe places the same name (or unnamed, the same position) and symbol;
    // an inline drawing or text also needs the same content.
    int nextSpan = 1;
    for (auto& layer : def->layers) {
        const KeyframeDef* prev = nullptr;
        for (auto& key : layer.keys) {
            for (size_t i = 0; i < key.items.size(); ++i) {
                ItemDef& it = key.items[i];
                it.span = 0;
                if (prev) {
                    for (size_t pi = 0; pi < prev->items.size(); ++pi) {
                        const ItemDef& p = prev->items[pi];
                        bool same = it.name.empty() ? (p.name.empty() && pi == i) : p.name == it.name;
                        if (same && p.kind == it.kind && p.symbol == it.symbol && p.paths == it.paths &&
                            p.text == it.text) {
                            it.span = p.span;
                            break;
                        }
                    }
                }
                if (!it.span) it.span = nextSpan++;
            }
            prev = &key;
        }
    }
    return def;
}

}  // namespace

bool readLibraryJson(const std::string& text, const std::string& fileName, json& out,
                     std::vector<std::string>& errors) {
    out = json::parse(text, nullptr, false, true);
    if (!out.is_discarded()) return true;
    // Parse again with exceptions for the position of the fault.
    try {
        json again = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        errors.push_back(fileName + ": not valid JSON: " + e.what());
        return false;
    }
    errors.push_back(fileName + ": not valid JSON");
    return false;
}

ParsedLibraryFile parseLibraryJson(const json& j, const std::string& fileName) {
    ParsedLibraryFile out;
    if (!j.is_object() || !j.contains("symbols") || !j["symbols"].is_object()) {
        out.errors.push_back(fileName + ": expected {\"symbols\": {...}}");
        return out;
    }
    for (auto& [k, v] : j.items()) {
        if (k != "symbols" && k != "frameRate") out.errors.push_back(fileName + ": " + k + ": unknown field");
    }
    if (auto fr = j.find("frameRate"); fr != j.end()) {
        if (!fr->is_number() || fr->get<double>() <= 0 || fr->get<double>() > 240)
            out.errors.push_back(fileName + ": frameRate: expected frames per second from 1 to 240");
        else
            out.frameRate = fr->get<double>();
    }
    Parser p(fileName, out.errors);
    for (auto& [name, sj] : j["symbols"].items()) {
        size_t before = out.errors.size();
        auto def = p.symbol(name, sj);
        if (def && out.errors.size() == before) out.symbols.push_back(std::move(def));
    }
    if (!out.errors.empty()) out.symbols.clear();
    return out;
}

}  // namespace cz

/*
 * Turns the JSON of library files into symbol definitions and reports what is wrong with them by
 * file, symbol and field. readLibraryJson makes a JSON value of a text; parseLibraryJson checks
 * its top level and runs one Parser over the symbols. Inside the Parser, control goes down from
 * symbol through keyframes and items to shapes and paints; each level fills an object passed in by
 * its caller and returns false after recording a fault. The order within a symbol matters: the
 * keyframes give the frame count, the count bounds the labels, and actions need both. One fault
 * empties the symbol list of the whole file.
 */
#include "SymbolParser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "JsonReader.h"
#include "LibraryLimits.h"
#include "SvgPath.h"
#include "engine/display/Graphics.h"

namespace cz {

using nlohmann::json;

// Accepts #rgb, #rrggbb and #rrggbbaa, and leaves `out` alone when it returns false. The short
// form doubles each digit, so #f80 becomes ff8800.
bool parseColor(const std::string& s, Color& out) {
    if (s.size() < 2 || s[0] != '#') return false;
    std::string hex = s.substr(1);
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) return false;
    // std::stoul would also take a sign, leading blanks or a 0x prefix, so each character must be
    // a hex digit before it is called.
    if (!std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit((unsigned char)c); })) return false;
    // With eight digits the low byte is the alpha: #ff000080 gives v >> 8 = ff0000 and an alpha of
    // 128 / 255, about 0.5.
    unsigned long v = std::stoul(hex, nullptr, 16);
    if (hex.size() == 6)
        out = Color::fromRgb(std::uint32_t(v));
    else
        out = Color::fromRgb(std::uint32_t(v >> 8), (v & 255) / 255.0);
    return true;
}

namespace {

using limits::kMaxCoordinate;
using limits::kMaxFrames;

// A whole frame number from 1 to kMaxFrames, or 0.
int frameNumber(const json& j) { return int(wholeNumber(j, 1, kMaxFrames).value_or(0)); }

// std::to_string writes six decimals. Cutting the zeros at the end turns 0.500000 into 0.5 and
// 30.000000 into "30.", whose point then goes too. The zeros of 100 stay, because the search from
// the end stops at the point.
std::string numberText(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string rangeText(double low, double high) { return "from " + numberText(low) + " to " + numberText(high); }

// Path data builds on itself (relative moves add up), so its points are checked once built.
bool pointsInRange(const std::vector<PathCommand>& commands) {
    // Looks at the whole point array of each command, whatever its op uses. A NaN fails the
    // comparisons and so counts as out of range.
    return std::all_of(commands.begin(), commands.end(), [](const PathCommand& c) {
        return std::all_of(std::begin(c.p), std::end(c.p), [](const Point& p) {
            return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate;
        });
    });
}

// The outline's length along its control points: never shorter than the drawn curve.
double outlineLength(const std::vector<PathCommand>& commands) {
    // Adds up straight steps from point to point. A square drawn as a move to 0,0, lines to 10,0
    // and 10,10 and 0,10 and a close measures 40, the close adding the last 10.
    double length = 0;
    Point at, start;
    for (const PathCommand& c : commands) {
        auto to = [&](Point p) {
            length += std::hypot(p.x - at.x, p.y - at.y);
            at = p;
        };
        switch (c.op) {
            case PathCommand::Op::Move:
                // A move adds no length but begins a new outline, and a later close must measure
                // back to this point, not to the first one of the path.
                at = start = c.p[0];
                break;
            case PathCommand::Op::Line:
                to(c.p[0]);
                break;
            case PathCommand::Op::Quad:
                to(c.p[0]);
                to(c.p[1]);
                break;
            case PathCommand::Op::Cubic:
                to(c.p[0]);
                to(c.p[1]);
                to(c.p[2]);
                break;
            case PathCommand::Op::Close:
                to(start);
                break;
        }
    }
    return length;
}

// What a path costs to draw: its commands, and each dash of a dashed outline
// (a dash is a stroke of its own).
long long drawnSegments(const VectorPath& p) {
    // An outline of length 40 with dashes [4, 2] has a period of 6, so ceil(40 / 6) = 7 periods of
    // one dash each; with the five commands of a closed square that makes 12. A list of three
    // lengths counts two dashes a period. The division needs a period above 0, which Parser::shape
    // ensures by refusing lists of zeros.
    double dashes = 0;
    if (!p.stroke.dashes.empty() && !p.stroke.paint.isNone()) {
        double period = 0;
        for (double d : p.stroke.dashes) period += d;
        dashes = std::ceil(outlineLength(p.commands) / period) * double((p.stroke.dashes.size() + 1) / 2);
    }
    // A tiny period can give a count far beyond long long, and converting such a double is
    // undefined. The cap is applied while the value is still a double.
    return (long long)std::min(double(p.commands.size()) + dashes, 1e15);
}

// Reads the symbols of one file, one after another. The error list belongs to the caller and must
// outlive the Parser. The small field readers share one contract: an absent key returns true and
// leaves the output as it was, so a default is whatever the caller put there first; a wrong type
// or range records a message and returns false.
class Parser {
public:
    Parser(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    std::shared_ptr<SymbolDef> symbol(const std::string& name, const json& j);

private:
    // Reports a fault at a field path and returns false, so checks read as `return fail(...)`.
    bool fail(const std::string& field, const std::string& what) {
        // Top-level fields are reported with an empty parent path, so their path starts with a
        // point, as in ".frames", which is cut here. An empty field gives a message about the
        // symbol as a whole.
        std::string at = field.empty() ? "" : (field[0] == '.' ? field.substr(1) : field) + ": ";
        errors_.push_back(file_ + ": symbol '" + symbol_ + "': " + at + what);
        return false;
    }
    // Every number has a range, checked before it is used: no file can hand the
    // engine a value it cannot convert or draw.
    bool number(const json& j, const char* key, double& out, const std::string& at, double low, double high) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return fail(at + "." + key, "expected a number");
        double v = it->get<double>();
        // Written as a negated test so that a NaN, which fails both comparisons, is refused as
        // well.
        if (!(v >= low && v <= high)) return fail(at + "." + key, "expected a number " + rangeText(low, high));
        out = v;
        return true;
    }
    bool coordinate(const json& j, const char* key, double& out, const std::string& at) {
        return number(j, key, out, at, -kMaxCoordinate, kMaxCoordinate);
    }
    // A list of at least `minN` numbers, each from `low` to `high`.
    bool numbers(const json& a, size_t minN, double low, double high, std::vector<double>& out, const std::string& at) {
        // `minN` is a lower bound only: further numbers are accepted and handed on. The types are
        // checked before the first get, which would throw on a value that is no number.
        if (!a.is_array() || a.size() < minN ||
            !std::all_of(a.begin(), a.end(), [](const json& e) { return e.is_number(); }))
            return fail(at, "expected at least " + std::to_string(minN) + " numbers");
        for (auto& e : a) {
            double v = e.get<double>();
            if (!(v >= low && v <= high)) return fail(at, "expected numbers " + rangeText(low, high));
            // Appends without clearing, so a caller that uses a list again must empty it first.
            // After a range fault the numbers before the bad one are already in it.
            out.push_back(v);
        }
        return true;
    }
    bool text(const json& j, const char* key, std::string& out, const std::string& at) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) return fail(at + "." + key, "expected text");
        out = it->get<std::string>();
        return true;
    }
    // The output is an optional so that a caller can tell a missing flag from a false one.
    bool flag(const json& j, const char* key, std::optional<bool>& out, const std::string& at) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return fail(at + "." + key, "expected true or false");
        out = it->get<bool>();
        return true;
    }
    bool unknownKeys(const json& j, std::initializer_list<const char*> known, const std::string& at) {
        // Goes through all the keys instead of stopping at the first unknown one, so several
        // misspelt fields show up in one load.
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
    bool shapeList(const json& list, ItemDef& out, const std::string& at);
    bool item(const json& j, ItemDef& out, const std::string& at);
    bool itemList(const json& list, KeyframeDef& out, const std::string& at);
    bool keyframe(const json& j, KeyframeDef& out, const std::string& at);
    bool action(const json& j, ActionDef& out, const std::string& at);
    bool frameRef(const json& j, const SymbolDef& def, int& frame, const std::string& at);
    bool actionList(const json& list, const SymbolDef& def, const std::string& at, std::vector<ActionDef>& out);

    // symbol_ is the name that fail puts into messages; symbol() sets it before it checks
    // anything.
    std::string file_, symbol_;
    std::vector<std::string>& errors_;
};

// Takes a colour text or a gradient object. The text "none" succeeds and leaves `out` as the
// caller passed it.
bool Parser::paint(const json& j, Paint& out, const std::string& at) {
    if (j.is_string()) {
        Color c;
        if (j.get<std::string>() == "none") return true;
        if (!parseColor(j.get<std::string>(), c)) return fail(at, "expected a colour like #rrggbb");
        out = Paint::solid(c);
        return true;
    }
    if (!j.is_object()) return fail(at, "expected a colour or a gradient");
    // False means either that the key is absent or that its value is faulty; in the second case a
    // message has been recorded. Unlike numbers, which takes longer lists, it wants exactly `n`
    // entries.
    auto coords = [&](const char* key, int n, std::vector<double>& v) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_array() || int(it->size()) != n ||
            !std::all_of(it->begin(), it->end(), [](const json& e) { return e.is_number(); }))
            return fail(at + "." + key, "expected " + std::to_string(n) + " numbers");
        return numbers(*it, n, -kMaxCoordinate, kMaxCoordinate, v, at + "." + key);
    };
    // Emptied again before "radial" is tried, because numbers appends and a refused "linear" may
    // have left values behind that would shift the indexes.
    std::vector<double> v;
    if (coords("linear", 4, v)) {
        out.kind = Paint::Kind::Linear;
        out.p0 = {v[0], v[1]};
        out.p1 = {v[2], v[3]};
    } else if (v.clear(), coords("radial", 3, v)) {
        out.kind = Paint::Kind::Radial;
        // Without "focal" the gradient's second point is its centre. The radius has a check of its
        // own because the range shared by the three numbers allows negative values.
        out.p0 = out.p1 = {v[0], v[1]};
        if (v[2] < 0) return fail(at + ".radial", "expected a radius of 0 or more");
        out.radius = v[2];
        std::vector<double> f;
        // A faulty "focal" records its message but does not end the paint here; parseLibraryJson
        // notices the longer error list and drops the symbol.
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
        // An offset outside 0 to 1 is moved to the nearer end, not refused: 1.5 becomes 1. The
        // stops keep the order of the file.
        out.stops.push_back({std::clamp(s[0].get<double>(), 0.0, 1.0), c});
    }
    return true;
}

// Builds one figure into `out.commands`, then reads fill and stroke. Path data is parsed straight
// into `out`; the other figures are drawn into a Graphics whose commands are copied over
// afterwards.
bool Parser::shape(const json& j, VectorPath& out, const std::string& at) {
    if (!j.is_object()) return fail(at, "expected a shape object");
    if (!unknownKeys(j,
                     {"circle", "ellipse", "rect", "radius", "path", "line", "fill", "stroke", "width", "caps", "joins",
                      "dash", "evenOdd"},
                     at))
        return false;
    // Indexes a const JSON object, which requires the key to exist, so each call stands behind a
    // `contains` test.
    auto nums = [&](const char* key, size_t minN, std::vector<double>& v) {
        return numbers(j[key], minN, -kMaxCoordinate, kMaxCoordinate, v, at + "." + key);
    };
    Graphics g;  // reuse the drawing calls for the basic figures
    // Shared by the figures. A second figure in the same shape would append its numbers behind the
    // first, but the count of figures then refuses the shape.
    std::vector<double> v;
    int figures = 0;
    if (j.contains("circle")) {
        ++figures;
        if (!nums("circle", 3, v)) return false;
        if (v[2] < 0) return fail(at + ".circle", "expected a radius of 0 or more");
        g.drawCircle(v[0], v[1], v[2]);
    }
    if (j.contains("ellipse")) {
        ++figures;
        if (!nums("ellipse", 4, v)) return false;
        if (v[2] < 0 || v[3] < 0) return fail(at + ".ellipse", "expected radii of 0 or more");
        // The file gives a centre and two radii, the drawing call takes a corner and a size: [50,
        // 40, 20, 10] becomes 30, 30, 40, 20.
        g.drawEllipse(v[0] - v[2], v[1] - v[3], 2 * v[2], 2 * v[3]);
    }
    if (j.contains("rect")) {
        ++figures;
        if (!nums("rect", 4, v)) return false;
        double r = 0;
        if (!number(j, "radius", r, at, 0, kMaxCoordinate)) return false;
        // "radius" is the radius of a corner while drawRoundRect gets twice that: 8 is passed as
        // 16. Without it, or with 0, a plain rectangle is drawn.
        if (r > 0)
            g.drawRoundRect(v[0], v[1], v[2], v[3], 2 * r);
        else
            g.drawRect(v[0], v[1], v[2], v[3]);
    }
    if (j.contains("line")) {
        ++figures;
        if (!nums("line", 4, v)) return false;
        // At least four numbers means at least two points; an odd count would leave an x without
        // its y. [0, 0, 10, 0, 10, 10] gives a move and two lines.
        if (v.size() % 2) return fail(at + ".line", "expected pairs of numbers");
        g.moveTo(v[0], v[1]);
        for (size_t i = 2; i + 1 < v.size(); i += 2) g.lineTo(v[i], v[i + 1]);
    }
    if (j.contains("path")) {
        ++figures;
        if (!j["path"].is_string()) return fail(at + ".path", "expected SVG path data");
        std::string err;
        if (!parseSvgPath(j["path"].get<std::string>(), out.commands, err)) return fail(at + ".path", err);
        if (!pointsInRange(out.commands))
            return fail(at + ".path", "a point lies beyond " + numberText(kMaxCoordinate) + " units");
    }
    if (figures != 1) return fail(at, "a shape needs exactly one of circle, ellipse, rect, line, path");
    for (auto& p : g.paths()) out.commands.insert(out.commands.end(), p.commands.begin(), p.commands.end());

    if (j.contains("fill") && !paint(j["fill"], out.fill, at + ".fill")) return false;
    if (j.contains("stroke")) {
        if (!paint(j["stroke"], out.stroke.paint, at + ".stroke")) return false;
        // Must come before "width" is read: the reader below leaves this value alone when the key
        // is absent and overwrites it when it is there. The other way round, the file's own width
        // would be lost.
        out.stroke.width = 6;  // the house outline
    }
    if (!number(j, "width", out.stroke.width, at, 0, limits::kMaxStrokeWidth)) return false;
    // Both default to round, since text leaves them alone when the key is missing. "none" and
    // "butt" select the same cap.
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
        // `v` still holds the figure's numbers, which would otherwise become dash lengths.
        v.clear();
        if (!numbers(j["dash"], 2, 0, kMaxCoordinate, v, at + ".dash")) return false;
        // drawnSegments divides by the sum of the lengths. Single zeros are allowed, as in [0, 8],
        // as long as one length is above 0.
        if (std::all_of(v.begin(), v.end(), [](double d) { return d == 0; }))
            return fail(at + ".dash", "expected lengths that add up to more than 0");
        out.stroke.dashes = v;
    }
    std::optional<bool> eo;
    if (!flag(j, "evenOdd", eo, at)) return false;
    out.evenOdd = eo.value_or(false);
    // Tested last, once both paints are known. A "none" paint does not count, so a shape with only
    // \"fill\": \"none\" is refused.
    if (out.fill.isNone() && out.stroke.paint.isNone()) return fail(at, "a shape needs a fill or a stroke");
    return true;
}

// Fills an item with an inline drawing. Both the "shapes" of an item and the "shapes" shorthand of
// a symbol come through here, and an empty list is refused in either.
bool Parser::shapeList(const json& list, ItemDef& out, const std::string& at) {
    out.kind = ItemDef::Kind::Shape;
    if (!list.is_array() || list.empty()) return fail(at, "expected a list of shapes");
    for (size_t i = 0; i < list.size(); ++i) {
        VectorPath p;
        if (!shape(list[i], p, at + "[" + std::to_string(i) + "]")) return false;
        // The limit holds for the drawing as a whole, not for each shape. Testing the running sum
        // after each shape ends a too costly list early, before the sum can grow far.
        out.segments += drawnSegments(p);
        if (out.segments > limits::kMaxItemSegments)
            return fail(at, "more than " + std::to_string(limits::kMaxItemSegments) +
                                " path segments and dashes in one drawing");
        out.paths.push_back(std::move(p));
    }
    return true;
}

// Reads the fields shared by the kinds of item first, then those of the one kind present. The list
// of known keys covers all kinds together, so a "font" on a symbol item is accepted but not read.
bool Parser::item(const json& j, ItemDef& out, const std::string& at) {
    if (!j.is_object()) return fail(at, "expected an item object");
    if (!unknownKeys(
            j, {"symbol",        "shapes",   "text",  "bitmap",  "name",  "x",     "y",        "scale", "scaleX",
                "scaleY",        "rotation", "alpha", "visible", "props", "mask",  "blend",    "glow",  "mouseEnabled",
                "mouseChildren", "font",     "size",  "color",   "align", "width", "smoothing"},
            at))
        return false;
    // Each `contains` adds 0 or 1, so the sum is the number of kinds named. The last branch at the
    // end relies on this: an item that is no symbol, bitmap or drawing must be a text.
    int kinds = j.contains("symbol") + j.contains("shapes") + j.contains("text") + j.contains("bitmap");
    if (kinds != 1) return fail(at, "an item needs exactly one of symbol, shapes, text, bitmap");
    if (!text(j, "name", out.name, at)) return false;
    double scale = 1;
    const double maxScale = limits::kMaxScale;
    if (!coordinate(j, "x", out.x, at) || !coordinate(j, "y", out.y, at) ||
        !number(j, "scale", scale, at, -maxScale, maxScale))
        return false;
    // "scale" sets both axes first and the single axes may then replace it: scale 2 with scaleX -2
    // gives -2 across and 2 down.
    out.scaleX = out.scaleY = scale;
    if (!number(j, "scaleX", out.scaleX, at, -maxScale, maxScale) ||
        !number(j, "scaleY", out.scaleY, at, -maxScale, maxScale) ||
        !number(j, "rotation", out.rotation, at, -limits::kMaxRotation, limits::kMaxRotation) ||
        !number(j, "alpha", out.alpha, at, 0, 1))
        return false;
    // A missing "visible" becomes true, while the two mouse flags go straight into the item's
    // optionals and stay unset when the file does not give them.
    std::optional<bool> vis;
    if (!flag(j, "visible", vis, at) || !flag(j, "mouseEnabled", out.mouseEnabled, at) ||
        !flag(j, "mouseChildren", out.mouseChildren, at))
        return false;
    out.visible = vis.value_or(true);
    if (!text(j, "mask", out.mask, at)) return false;
    // Catches the shortest loop, an item that names itself; longer ones need the other items of
    // the keyframe and are found in itemList.
    if (!out.mask.empty() && out.mask == out.name) return fail(at + ".mask", "an item cannot mask itself");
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
        // Packs the channels, fractions from 0 to 1, into 0xRRGGBB. Adding .5 rounds to the
        // nearest step before the conversion cuts the fraction. An alpha in the colour text is
        // dropped: the glow has its own "alpha" field.
        f.color = (std::uint32_t(c.r * 255 + .5) << 16) | (std::uint32_t(c.g * 255 + .5) << 8) |
                  std::uint32_t(c.b * 255 + .5);
        const double most = limits::kMaxGlow;
        if (!number(*g, "alpha", f.alpha, at + ".glow", 0, 1) || !number(*g, "blurX", f.blurX, at + ".glow", 0, most) ||
            !number(*g, "blurY", f.blurY, at + ".glow", 0, most) ||
            !number(*g, "strength", f.strength, at + ".glow", 0, most))
            return false;
        out.filters.push_back(f);
    }
    if (auto p = j.find("props"); p != j.end()) {
        if (!p->is_object()) return fail(at + ".props", "expected an object of values");
        // Each value keeps its JSON type, with whole numbers stored as doubles. Lists, objects and
        // null are refused, as is a number beyond the limit.
        for (auto& [k, v] : p->items()) {
            if (v.is_boolean())
                out.props.push_back({k, v.get<bool>()});
            else if (v.is_number() && std::abs(v.get<double>()) <= limits::kMaxPropNumber)
                out.props.push_back({k, v.get<double>()});
            else if (v.is_number())
                return fail(at + ".props." + k,
                            "expected a number " + rangeText(-limits::kMaxPropNumber, limits::kMaxPropNumber));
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
        // A bitmap keeps its picture name in the same `symbol` field that an instance uses for its
        // symbol. Code that follows references must therefore look at the kind first, as
        // SymbolLibrary::merge does.
        out.kind = ItemDef::Kind::Bitmap;
        std::optional<bool> smoothing;
        if (!text(j, "bitmap", out.symbol, at) || !flag(j, "smoothing", smoothing, at)) return false;
        if (out.symbol.empty()) return fail(at + ".bitmap", "empty picture name");
        out.smoothing = smoothing.value_or(true);
    } else if (j.contains("shapes")) {
        if (!shapeList(j["shapes"], out, at + ".shapes")) return false;
    } else {
        out.kind = ItemDef::Kind::Text;
        if (!text(j, "text", out.text.text, at) || !text(j, "font", out.text.font, at) ||
            !number(j, "size", out.text.size, at, 1, limits::kMaxTextSize) ||
            !number(j, "width", out.text.width, at, 0, kMaxCoordinate))
            return false;
        // Also runs when the file gives no font, so the default font of a text must be one of
        // these three names.
        if (out.text.font != "sans" && out.text.font != "sans-bold" && out.text.font != "cjk")
            return fail(at + ".font", "expected sans, sans-bold or cjk");
        std::string col, align = "left";
        if (!text(j, "color", col, at) || !text(j, "align", align, at)) return false;
        // Without a colour the text keeps its default. A given one is packed as for the glow, and
        // its alpha is dropped here too.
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

// Reads one keyframe; whether its frame comes after the one before it is checked by symbol(),
// which sees the whole layer. "items" may be missing, which makes a keyframe that places nothing.
bool Parser::keyframe(const json& j, KeyframeDef& out, const std::string& at) {
    if (!j.is_object()) return fail(at, "expected a keyframe object");
    if (!unknownKeys(j, {"frame", "items", "tween"}, at)) return false;
    auto f = j.find("frame");
    // frameNumber gives 0 for anything but a whole number in range, so a single test covers a
    // wrong type, a fraction and a number out of bounds.
    if (f == j.end() || !frameNumber(*f))
        return fail(at + ".frame", "expected a frame number from 1 to " + std::to_string(kMaxFrames));
    out.frame = frameNumber(*f);
    if (auto t = j.find("tween"); t != j.end()) {
        // The easing is stored and tested in one step: an unknown name gives a result that tests
        // false.
        if (!t->is_string() || !(out.tween = ease::byName(t->get<std::string>())))
            return fail(at + ".tween", "unknown easing");
    }
    if (auto items = j.find("items"); items != j.end()) return itemList(*items, out, at + ".items");
    return true;
}

// Adds the items behind those that `out` already has; the short form of a symbol may have put its
// drawing there first.
bool Parser::itemList(const json& list, KeyframeDef& out, const std::string& at) {
    if (!list.is_array()) return fail(at, "expected a list of items");
    for (size_t i = 0; i < list.size(); ++i) {
        ItemDef it;
        if (!item(list[i], it, at + "[" + std::to_string(i) + "]")) return false;
        out.items.push_back(std::move(it));
    }
    // A mask holds what it masks alive, so masks that mask each other round a loop would never be freed.
    std::map<std::string, std::string> maskOf;
    // Maps each name to the mask its item uses. Unnamed items are left out because no mask can
    // refer to them, and emplace keeps the first of two items with the same name.
    for (const ItemDef& it : out.items)
        if (!it.name.empty()) maskOf.emplace(it.name, it.mask);
    for (size_t i = 0; i < out.items.size(); ++i) {
        std::string next = out.items[i].mask;
        // Follows the masks from each item until the chain ends or returns to where it began. With
        // a masked by b and b by a, the walk from a goes to b, then to a, and fails. The bound on
        // the steps is needed when a chain runs into a loop that its first item is not part of:
        // with a to b, b to c and c to b, the walk from a would circle without end, and the loop
        // is reported from b instead.
        for (size_t steps = 0; !next.empty() && steps <= maskOf.size(); ++steps) {
            if (next == out.items[i].name)
                return fail(at + "[" + std::to_string(i) + "].mask", "masks that mask one another");
            auto m = maskOf.find(next);
            next = m == maskOf.end() ? std::string() : m->second;
        }
    }
    return true;
}

// Turns a frame number or a label into a frame of `def`, whose frame count and labels must be
// filled in before. A number that frameNumber refuses arrives as 0 and fails the lower bound.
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

// An action is either a bare word without arguments or an object whose key names the action.
// "hide" and "show" exist in both forms: the bare word leaves the text as it is, the object puts
// its value there.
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
        // The target is only stored here, a label in `text` or a number in `frame`; actionList
        // turns either into a frame. If both keys are present, gotoAndStop is the one used.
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
        if (!text(j, "channel", out.channel, at) || !number(j, "offset", out.offset, at, 0, limits::kMaxSoundOffsetMs))
            return false;
        auto loops = j.find("loops");
        // "loops" is checked before it is used because the second call below reads the optional
        // without testing it. Absent means 0.
        if (loops != j.end() && !wholeNumber(*loops, 0, 100000))
            return fail(at + ".loops", "expected a count from 0 to 100000");
        out.loops = loops == j.end() ? 0 : int(*wholeNumber(*loops, 0, 100000));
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
            // Wraps the stored target as JSON again so that gotos and the keys of "actions" share
            // one check. With a label "loop" on frame 12, a goto to "loop" ends with frame 12 and
            // an empty text, so the finished action carries just the frame.
            if (!frameRef(a.text.empty() ? json(a.frame) : json(a.text), def, a.frame, aat)) return false;
            a.text.clear();
        }
        out.push_back(std::move(a));
    }
    return true;
}

// Builds one definition, or returns nullptr at the first fault that stops it. `return fail(...),
// nullptr` records the message and then gives the null pointer. Frame count, labels, actions and
// spans follow in that order, each using what was settled before.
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
        // "shapes" and "items" may be given together: the drawing becomes the first item of the
        // single keyframe and the listed items follow it.
        if (j.contains("shapes")) {
            ItemDef art;
            if (!shapeList(j["shapes"], art, "shapes")) return nullptr;
            key.items.push_back(std::move(art));
        }
        if (j.contains("items") && !itemList(j["items"], key, "items")) return nullptr;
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
                // Equal frames are refused as well. The increasing order is what lets the code
                // below take the last keyframe of a layer as its highest frame, and compare each
                // keyframe just with the one before it.
                if (!layer.keys.empty() && key.frame <= layer.keys.back().frame)
                    return fail(at + ".keys[" + std::to_string(ki) + "].frame",
                                "keyframes must be in increasing order"),
                           nullptr;
                layer.keys.push_back(std::move(key));
            }
            def->layers.push_back(std::move(layer));
        }
    }
    // Layers with last keyframes on 10 and 25 give 25 frames, and a symbol without keyframes has
    // one. "frames" may make the symbol longer, say 40, but 24 would cut off a keyframe and is
    // refused.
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
            // Labels are held to the final frame count, so a label found by frameRef needs no
            // second range check.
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
            // JSON keys are always text, so a key made of digits is read as a frame number, and
            // "12" means frame 12 even if a label has that name.
            bool digits = !where.empty() &&
                          std::all_of(where.begin(), where.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
            // std::stoi throws when a number does not fit an int. Nine digits always fit, at most
            // 999999999; longer keys are refused before the conversion.
            if (digits && where.size() > 9)
                return fail(at, "frame " + where + " is outside 1.." + std::to_string(def->frames)), nullptr;
            if (!frameRef(digits ? json(std::stoi(where)) : json(where), *def, frame, at)) return nullptr;
            // actionList appends, so a frame that is named both by its number and by a label gets
            // the actions of both keys in one list.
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
    // An "arm" that places the same symbol on frames 1 and 10 gets span 1 in both; another symbol
    // under that name on frame 20 starts span 2. If the first symbol returns on frame 30 it gets a
    // new span, because only the keyframe directly before is compared. The counter runs on across
    // the layers, so two layers do not share a span number.
    for (auto& layer : def->layers) {
        const KeyframeDef* prev = nullptr;
        for (auto& key : layer.keys) {
            for (size_t i = 0; i < key.items.size(); ++i) {
                ItemDef& it = key.items[i];
                // 0 marks an item without a span yet; real spans start at 1.
                it.span = 0;
                if (prev) {
                    for (size_t pi = 0; pi < prev->items.size(); ++pi) {
                        const ItemDef& p = prev->items[pi];
                        // An unnamed item matches only an unnamed one at the same position, so
                        // putting another item in front of it starts a new span. A named item may
                        // change its place in the list.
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

// Writes `out` only on success, so a caller can skip the document when this returns false.
// Comments are allowed in library files.
bool readLibraryJson(const std::string& text, const std::string& fileName, json& out,
                     std::vector<std::string>& errors) {
    std::string error;
    JsonReadOptions options;
    options.comments = true;
    std::optional<json> read = readJson<json>(text, options, error);
    if (!read) {
        errors.push_back(fileName + ": " + error);
        return false;
    }
    out = std::move(*read);
    return true;
}

// Collects as many faults as it can: without a "symbols" object it returns at once, but after a
// wrong frame rate or an unknown field it still goes on to the symbols.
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
        // The rate is set only when it lies from 1 to 240. Otherwise it keeps its initial value,
        // and SymbolLibrary::load takes a rate that is not above 0 as not given.
        if (!fr->is_number() || !(fr->get<double>() >= 1 && fr->get<double>() <= 240))
            out.errors.push_back(fileName + ": frameRate: expected frames per second from 1 to 240");
        else
            out.frameRate = fr->get<double>();
    }
    Parser p(fileName, out.errors);
    for (auto& [name, sj] : j["symbols"].items()) {
        // A definition alone does not prove that its symbol had no faults, since some are recorded
        // without ending the parse. The length of the error list before and after settles it.
        size_t before = out.errors.size();
        auto def = p.symbol(name, sj);
        if (def && out.errors.size() == before) out.symbols.push_back(std::move(def));
    }
    // The result is all or nothing for a file: a caller gets either its symbols or its errors, not
    // a part of both.
    if (!out.errors.empty()) out.symbols.clear();
    return out;
}

}  // namespace cz

// Library files made by hand to hurt the game: each is small, or well under
// the size limits, and without the limits on what data may build each one
// crashed or froze the game. The library tests load them directly, the bundle
// tests as panels of a downloaded bundle.
#pragma once

#include <string>

namespace cz::test::hostile {

inline std::string symbols(const std::string& body) { return R"({ "symbols": { )" + body + " } }"; }

inline std::string dot() { return R"("dot": { "shapes": [ { "circle": [0, 0, 4], "fill": "#4A3B2F" } ] })"; }

// `levels` symbols above "dot", each placing `children` of the one below:
// children^levels dots from a few kilobytes. The top one is "level<levels>".
inline std::string expansionSymbols(int levels, int children) {
    std::string body = dot();
    for (int level = 1; level <= levels; ++level) {
        std::string below = level == 1 ? "dot" : "level" + std::to_string(level - 1);
        body += R"(, "level)" + std::to_string(level) + R"(": { "items": [)";
        for (int i = 0; i < children; ++i) body += std::string(i ? ", " : " ") + R"({ "symbol": ")" + below + R"(" })";
        body += " ] }";
    }
    return body;
}
inline std::string expansion(int levels, int children) { return symbols(expansionSymbols(levels, children)); }

// "link0" places "link1" ... places "link<length - 1>", which is empty.
inline std::string chain(int length) {
    std::string body;
    for (int i = 0; i < length; ++i) {
        body += std::string(i ? ", " : "") + R"("link)" + std::to_string(i) + R"(": { )";
        if (i + 1 < length) body += R"("items": [ { "symbol": "link)" + std::to_string(i + 1) + R"(" } ] )";
        body += "}";
    }
    return symbols(body);
}

// A symbol "a" whose only item has a prop of `depth` nested lists.
inline std::string deepProps(int depth) {
    std::string nest = std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
    return symbols(R"("a": { "items": [ { "shapes": [ { "circle": [0, 0, 1], "fill": "#fff" } ], "props": { "k": )" +
                   nest + " } } ] }");
}

// A symbol "a" of the one-keyframe form whose items nest `depth` lists deep.
inline std::string deepItems(int depth) {
    return symbols(R"("a": { "items": )" + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + " }");
}

// A symbol "a" drawing one zigzag path: a move and `segments` lines.
inline std::string longPathSymbol(int segments, int width) {
    std::string d = "M 0 0";
    for (int i = 0; i < segments; ++i) d += i % 2 ? " L 0 1000" : " L 1000 0";
    return R"("a": { "shapes": [ { "path": ")" + d + R"(", "stroke": "#4A3B2F", "width": )" + std::to_string(width) +
           " } ] }";
}
inline std::string longPath(int segments, int width) { return symbols(longPathSymbol(segments, width)); }

// A symbol "many" placing `count` instances of `symbol`.
inline std::string manySymbol(int count, const std::string& symbol) {
    std::string items;
    for (int i = 0; i < count; ++i) items += std::string(i ? ", " : "") + R"({ "symbol": ")" + symbol + R"(" })";
    return R"("many": { "items": [ )" + items + " ] }";
}

}  // namespace cz::test::hostile

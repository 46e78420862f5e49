// The library's symbols as loaded data. A symbol has frames (from 1), labels,
// layers of keyframes (first layer at the bottom) and data frame actions.
// Every item placed on a keyframe carries a span id: consecutive keyframes of a
// layer that place the same item (same instance name — or, unnamed, the same
// position — and the same symbol) share it, and one span is one object.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/display/Filters.h"
#include "engine/display/PropertyBag.h"
#include "engine/display/VectorPath.h"
#include "engine/tween/Easing.h"

namespace cz {

struct TextDef {
    std::string text, font = "sans";
    double size = 40, width = 0;
    std::uint32_t color = 0x4a3b2f;
    int align = 0;  // 0 left, 1 centre, 2 right
    friend bool operator==(const TextDef&, const TextDef&) = default;
};

struct ItemDef {
    enum class Kind { Instance, Shape, Text, Bitmap };
    Kind kind = Kind::Instance;
    std::string symbol;  // Instance: the symbol; Bitmap: the picture's name
    std::string name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::optional<bool> mouseEnabled, mouseChildren;
    BlendMode blend = BlendMode::Normal;
    std::vector<GlowFilter> filters;
    std::string mask;  // instance name of the sibling that masks this item
    std::vector<std::pair<std::string, PropertyBag::Value>> props;
    std::vector<VectorPath> paths;  // Shape
    long long segments = 0;         // Shape: path commands and dashes drawn, for the budgets
    TextDef text;                   // Text
    bool smoothing = true;          // Bitmap
    int span = 0;
};

struct KeyframeDef {
    int frame = 1;
    std::vector<ItemDef> items;
    EaseFn tween = nullptr;  // motion tween to the next keyframe
};

struct LayerDef {
    std::string name;
    std::vector<KeyframeDef> keys;  // sorted by frame
};

struct ActionDef {
    enum class Op {
        Stop,
        Play,
        GotoAndStop,
        GotoAndPlay,
        Hide,
        Show,
        Dispatch,
        PlaySound,
        StopSound,
        MouseChildrenOff
    };
    Op op = Op::Stop;
    std::string text;  // label, child name, event type, sound or channel name
    int frame = 0;     // numeric goto target
    std::string channel;
    int loops = 0;
    double offset = 0;
};

struct SymbolDef {
    std::string name, file;
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<LayerDef> layers;
    std::map<int, std::vector<ActionDef>> actions;
    // Actions run when an event reaches an instance (a press or click on it or
    // on one of its children, or an event it dispatches).
    std::map<std::string, std::vector<ActionDef>> handlers;

    // What one instance builds over its whole timeline, itself included, and
    // how many symbols deep it nests (1: it places no symbol). Worked out when
    // the library takes the symbol in (SymbolGraph).
    struct Cost {
        long long objects = 1, segments = 0;
        int depth = 1;
    };
    Cost cost;
};

}  // namespace cz

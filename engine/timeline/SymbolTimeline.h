// The timeline of one clip built from a library symbol: the symbol's frames,
// labels and data actions, and the clip's timeline children, one per span of
// the symbol (an item that stays on consecutive keyframes is one object).
//
// Building a frame drops the children whose span ends, keeps those that go on
// (moved by their keyframes and tweens unless code has moved them), and
// creates the new ones in place beside their timeline neighbours — named,
// with their props, all of them before any runs code — then enters the first
// frame of each new clip, bottom to top. Children that code added keep their
// place; a timeline child that code has put elsewhere is left there.
#pragma once

#include <memory>
#include <vector>

#include "SymbolDef.h"
#include "engine/display/MovieClip.h"

namespace cz {

class SymbolLibrary;

class SymbolTimeline : public Timeline {
public:
    // Also starts the symbol's event handlers ("on") on `clip`, in its scope.
    SymbolTimeline(std::shared_ptr<const SymbolDef> def, SymbolLibrary& library, MovieClip& clip);

    int frames() const override { return def_->frames; }
    const std::map<std::string, int>& labels() const override { return def_->labels; }
    void build(MovieClip& clip, int frame) override;
    void runActions(MovieClip& clip, int frame) override;

    const SymbolDef& symbol() const { return *def_; }
    const SymbolLibrary& library() const { return library_; }

private:
    struct Slot {
        int span;
        std::weak_ptr<DisplayObject> child;
    };
    void runActionList(MovieClip& clip, const std::vector<ActionDef>& list);

    std::shared_ptr<const SymbolDef> def_;
    SymbolLibrary& library_;
    std::vector<Slot> slots_;
    int handlerDepth_ = 0;
};

}  // namespace cz

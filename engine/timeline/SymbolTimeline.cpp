/*
 * Turns a symbol's keyframes into live children of a clip and runs the symbol's data actions.
 * build() works out from the keyframes what should stand at a frame, then reconciles that with
 * slots_, which remembers by span which child stands for which item, so an object and its state
 * last across keyframes that share its span. Actions arrive by two ways, runActions() for a frame
 * and the constructor's listeners for events, and both end in runActionList().
 */
#include "SymbolTimeline.h"

#include <algorithm>

#include "SymbolLibrary.h"
#include "engine/audio/SoundRouter.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"

namespace cz {

namespace {

// A handler whose actions dispatch its own event would never end; nested deeper than this it stops.
constexpr int kMaxHandlerDepth = 32;

// Where a timeline item stands at a frame, with its tween applied.
struct Placement {
    const ItemDef* item;
    double x, y, sx, sy, rot, alpha;
};

// Relies on the keys being in ascending frame order, as the scan stops at the first later one.
// With keys at 1, 10 and 20, frame 12 gives key 10 with `next` 20, frame 25 gives key 20 with no
// `next`, and frame 0 gives neither.
const KeyframeDef* keyAt(const LayerDef& layer, int frame, const KeyframeDef** next) {
    const KeyframeDef* found = nullptr;
    *next = nullptr;
    for (size_t i = 0; i < layer.keys.size(); ++i) {
        if (layer.keys[i].frame > frame) {
            if (found) *next = &layer.keys[i];
            break;
        }
        found = &layer.keys[i];
    }
    return found;
}

// The result runs layer by layer and item by item, bottom first; build() stacks new children by
// that order.
std::vector<Placement> placementsAt(const SymbolDef& def, int frame) {
    std::vector<Placement> out;
    for (auto& layer : def.layers) {
        const KeyframeDef* next = nullptr;
        const KeyframeDef* key = keyAt(layer, frame, &next);
        if (!key) continue;
        for (auto& it : key->items) {
            Placement p{&it, it.x, it.y, it.scaleX, it.scaleY, it.rotation, it.alpha};
            if (key->tween && next) {
                auto partner = std::find_if(next->items.begin(), next->items.end(),
                                            [&](const ItemDef& n) { return n.span == it.span; });
                // An item whose span is not on the next keyframe holds its own values until that
                // keyframe.
                if (partner != next->items.end()) {
                    // The divisor cannot be zero, since `next` lies after `frame` and `key` does
                    // not. At frame 15, between keys 10 and 20, the curve gets 0.5.
                    double t = key->tween(double(frame - key->frame) / double(next->frame - key->frame));
                    // Plain numeric mixing: a linear turn from 350 to 10 passes through 180, and a
                    // curve that overshoots carries the value past the partner's.
                    auto mix = [t](double a, double b) { return a + (b - a) * t; };
                    p = {&it,
                         mix(it.x, partner->x),
                         mix(it.y, partner->y),
                         mix(it.scaleX, partner->scaleX),
                         mix(it.scaleY, partner->scaleY),
                         mix(it.rotation, partner->rotation),
                         mix(it.alpha, partner->alpha)};
                }
            }
            out.push_back(p);
        }
    }
    return out;
}

DisplayObjectPtr makeChild(const ItemDef& it, SymbolLibrary& library) {
    switch (it.kind) {
        case ItemDef::Kind::Instance:
            return library.instantiate(it.symbol);
        case ItemDef::Kind::Shape: {
            auto s = std::make_shared<Shape>();
            for (auto& p : it.paths) s->graphics().drawPath(p);
            return s;
        }
        case ItemDef::Kind::Bitmap:
            // A picture the library cannot supply leaves an empty Bitmap in its place.
            return std::make_shared<Bitmap>(library.picture(it.symbol), it.smoothing);
        case ItemDef::Kind::Text: {
            auto t = std::make_shared<TextField>();
            t->setFont(it.text.font);
            t->setSize(it.text.size);
            t->setColor(it.text.color);
            t->setBoxWidth(it.text.width);
            t->setAlign(it.text.align == 1   ? TextAlign::Center
                        : it.text.align == 2 ? TextAlign::Right
                                             : TextAlign::Left);
            t->setText(it.text.text);
            return t;
        }
    }
    return nullptr;
}

}  // namespace

SymbolTimeline::SymbolTimeline(std::shared_ptr<const SymbolDef> def, SymbolLibrary& library, MovieClip& clip)
    : def_(std::move(def)), library_(library) {
    for (auto& [event, list] : def_->handlers) {
        const auto* actions = &list;  // owned by the symbol, which this timeline holds
        MovieClip* self = &clip;
        clip.listen(clip, event, [this, self, actions](Event&) {
            // One counter serves all the events of this timeline, so two handlers that dispatch
            // each other's event are stopped as well; the 33rd nested call returns without acting.
            if (handlerDepth_ >= kMaxHandlerDepth) return;
            ++handlerDepth_;
            runActionList(*self, *actions);
            --handlerDepth_;
        });
    }
}

void SymbolTimeline::build(MovieClip& clip, int frame) {
    std::vector<Placement> wanted = placementsAt(*def_, frame);

    // Drop what the frame no longer has.
    std::vector<DisplayObjectPtr> dropped;
    // The strong references in `dropped` keep each child alive through removeChild() and dispose()
    // below.
    std::erase_if(slots_, [&](const Slot& s) {
        bool kept =
            std::any_of(wanted.begin(), wanted.end(), [&](const Placement& p) { return p.item->span == s.span; });
        if (kept) return false;
        if (auto c = s.child.lock()) dropped.push_back(c);
        return true;
    });
    for (auto& c : dropped) {
        // A child that code has put into another container belongs to that one now.
        if (c->parent() && c->parent() != &clip) continue;
        if (c->parent() == &clip) clip.removeChild(c);
        c->dispose();
    }

    // Place new children beside their timeline neighbours; update the rest.
    std::vector<std::pair<std::shared_ptr<MovieClip>, const ItemDef*>> toConstruct;
    std::vector<std::pair<DisplayObjectPtr, const ItemDef*>> created;
    DisplayObject* previous = nullptr;  // the timeline child placed just below
    for (const Placement& p : wanted) {
        auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.span == p.item->span; });
        // A slot holds its child weakly; once the child has been destroyed, the slot is discarded
        // and the item is made anew.
        DisplayObjectPtr child = slot != slots_.end() ? slot->child.lock() : nullptr;
        if (!child) {
            if (slot != slots_.end()) slots_.erase(slot);
            child = makeChild(*p.item, library_);
            // An item that could not be made gets no slot, so the next build tries it again.
            if (!child) continue;
            const ItemDef& it = *p.item;
            child->setName(it.name);
            for (auto& [k, v] : it.props) child->props().set(k, v);
            if (it.mouseEnabled) child->setMouseEnabled(*it.mouseEnabled);
            if (auto* c = dynamic_cast<Container*>(child.get()); c && it.mouseChildren)
                c->setMouseChildren(*it.mouseChildren);
            child->setBlendMode(it.blend);
            child->setFilters(it.filters);
            // Counted from the neighbour's real index and not from the position in `wanted`,
            // because code may have added children of its own: with `previous` at 2, the new child
            // goes in at 3.
            int at = previous && previous->parent() == &clip ? clip.getChildIndex(previous) + 1 : 0;
            // Children that code added at the bottom stay below the timeline's first one.
            clip.addChildAt(child, at);
            slots_.push_back({it.span, child});
            if (auto mc = std::dynamic_pointer_cast<MovieClip>(child)) toConstruct.push_back({mc, &it});
            created.push_back({child, &it});
            child->applyTimelineTransform(p.x, p.y, p.sx, p.sy, p.rot, p.alpha, it.visible);
        } else if (!child->scripted() && child->parent() == &clip) {
            child->applyTimelineTransform(p.x, p.y, p.sx, p.sy, p.rot, p.alpha, p.item->visible);
        }
        // A child now in another container cannot serve as the neighbour, as its index there means
        // nothing here.
        if (child->parent() == &clip) previous = child.get();
    }
    // A mask is a sibling found by name and may be placed later than the child it masks, so the
    // lookup waits until the loop has added them all. Children kept from an earlier build are not
    // touched.
    for (auto& [child, it] : created)
        if (!it->mask.empty()) child->setMask(clip.getChildByName(it->mask));
    // Every new child is in place before any of them runs its first frame.
    for (auto& [mc, it] : toConstruct)
        if (!clip.isDisposed()) mc->constructFirstFrame();
}

void SymbolTimeline::runActions(MovieClip& clip, int frame) {
    auto it = def_->actions.find(frame);
    if (it != def_->actions.end()) runActionList(clip, it->second);
}

void SymbolTimeline::runActionList(MovieClip& clip, const std::vector<ActionDef>& list) {
    // An action can run code that drops the last other reference to the clip; this one holds it
    // until the list ends.
    auto keep = clip.shared_from_this();
    for (const ActionDef& a : list) {
        if (clip.isDisposed()) return;
        using Op = ActionDef::Op;
        auto named = [&]() -> DisplayObject* {
            // An empty name means the clip itself; when the lookup finds no child, Hide and Show
            // do nothing.
            if (a.text.empty()) return &clip;
            return clip.getChildByName(a.text).get();
        };
        switch (a.op) {
            case Op::Stop:
                clip.stop();
                break;
            case Op::Play:
                clip.play();
                break;
            case Op::GotoAndStop:
                // A jump does not end the list: the actions after it still run unless the clip has
                // been disposed.
                clip.gotoAndStop(a.frame);
                break;
            case Op::GotoAndPlay:
                clip.gotoAndPlay(a.frame);
                break;
            case Op::Hide:
                if (auto* o = named()) o->setVisible(false);
                break;
            case Op::Show:
                if (auto* o = named()) o->setVisible(true);
                break;
            case Op::Dispatch:
                clip.dispatchEvent(a.text);
                break;
            case Op::MouseChildrenOff:
                clip.setMouseChildren(false);
                break;
            case Op::PlaySound:
                if (auto* router = library_.soundRouter()) router->playSound(a.channel, a.text, a.loops, a.offset);
                break;
            case Op::StopSound:
                if (auto* router = library_.soundRouter()) router->stopSound(a.text);
                break;
        }
    }
}

}  // namespace cz

#include "MovieClip.h"

#include <algorithm>
#include <iostream>

#include "Bitmap.h"
#include "Shape.h"
#include "TextField.h"
#include "engine/host/Runtime.h"
#include "engine/timeline/SymbolLibrary.h"

namespace cz {

struct MovieClip::Slot {
    int span;
    std::weak_ptr<DisplayObject> child;
};

namespace {

// Jumps nested deeper than this are frame scripts chasing each other; they stop here.
constexpr int kMaxJumpDepth = 32;

// Where a timeline item stands at a frame, with its tween applied.
struct Placement {
    const ItemDef* item;
    double x, y, sx, sy, rot, alpha;
};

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
                if (partner != next->items.end()) {
                    double t = key->tween(double(frame - key->frame) / double(next->frame - key->frame));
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

DisplayObjectPtr makeChild(const ItemDef& it, SymbolLibrary* library) {
    switch (it.kind) {
        case ItemDef::Kind::Instance:
            return library ? library->instantiate(it.symbol) : nullptr;
        case ItemDef::Kind::Shape: {
            auto s = std::make_shared<Shape>();
            for (auto& p : it.paths) s->graphics().drawPath(p);
            return s;
        }
        case ItemDef::Kind::Bitmap:
            // A picture the library cannot supply leaves an empty Bitmap in its place.
            return std::make_shared<Bitmap>(library ? library->picture(it.symbol) : nullptr, it.smoothing);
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

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const { return symbol_ ? symbol_->frames : 1; }

int MovieClip::frameOfLabel(const std::string& label) const {
    if (!symbol_) return 0;
    auto it = symbol_->labels.find(label);
    return it == symbol_->labels.end() ? 0 : it->second;
}

std::string MovieClip::currentFrameLabel() const {
    if (symbol_)
        for (auto& [label, f] : symbol_->labels)
            if (f == currentFrame_) return label;
    return {};
}

std::string MovieClip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    if (symbol_)
        for (auto& [label, f] : symbol_->labels)
            if (f <= currentFrame_ && f > bestFrame) {
                best = label;
                bestFrame = f;
            }
    return best;
}

void MovieClip::attachSymbol(std::shared_ptr<const SymbolDef> def, SymbolLibrary* library) {
    symbol_ = std::move(def);
    library_ = library;
    for (auto& [event, list] : symbol_->handlers) {
        const auto* actions = &list;  // owned by the symbol, which this clip holds
        scope().add(addEventListener(event, [this, actions](Event&) {
            // A handler whose actions dispatch its own event would never end.
            if (handlerDepth_ >= kMaxJumpDepth) return;
            ++handlerDepth_;
            runActionList(*actions);
            --handlerDepth_;
        }));
    }
}

void MovieClip::constructFirstFrame() {
    if (currentFrame_ == 0) enterFrame(1);
}

int MovieClip::resolve(const std::string& label) const {
    int f = frameOfLabel(label);
    if (f == 0) std::cerr << "[engine] '" << symbolName() << "' has no frame label '" << label << "'\n";
    return f;
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame);
}

void MovieClip::gotoAndStop(const std::string& label) {
    if (int f = resolve(label)) gotoAndStop(f);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = resolve(label)) gotoAndPlay(f);
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) { scripts_[frame].push_back(std::move(fn)); }

void MovieClip::addFrameScript(const std::string& label, std::function<void()> fn) {
    if (int f = resolve(label)) addFrameScript(f, std::move(fn));
}

void MovieClip::advance() {
    if (!playing_ || isDisposed() || totalFrames() <= 1) return;
    enterFrame(currentFrame_ % totalFrames() + 1);
}

void MovieClip::enterFrame(int frame) {
    if (isDisposed() || jumpDepth_ >= kMaxJumpDepth) return;
    auto keep = shared_from_this();
    ++jumpDepth_;
    currentFrame_ = frame;
    buildFrame(frame);
    // A jump made while building (by a child's script) has already run its frame.
    if (currentFrame_ == frame) runActions(frame);
    --jumpDepth_;
}

void MovieClip::buildFrame(int frame) {
    if (!symbol_) return;
    std::vector<Placement> wanted = placementsAt(*symbol_, frame);

    // Drop what the frame no longer has.
    std::vector<DisplayObjectPtr> dropped;
    std::erase_if(slots_, [&](const Slot& s) {
        bool kept =
            std::any_of(wanted.begin(), wanted.end(), [&](const Placement& p) { return p.item->span == s.span; });
        if (kept) return false;
        if (auto c = s.child.lock()) dropped.push_back(c);
        return true;
    });
    for (auto& c : dropped) {
        // A child that code has put into another container belongs to that one now.
        if (c->parent() && c->parent() != this) continue;
        if (c->parent() == this) removeChild(c);
        c->dispose();
    }

    // Place new children beside their timeline neighbours; update the rest.
    std::vector<std::pair<std::shared_ptr<MovieClip>, const ItemDef*>> toConstruct;
    std::vector<std::pair<DisplayObjectPtr, const ItemDef*>> created;
    DisplayObject* previous = nullptr;  // the timeline child placed just below
    for (const Placement& p : wanted) {
        auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.span == p.item->span; });
        DisplayObjectPtr child = slot != slots_.end() ? slot->child.lock() : nullptr;
        if (!child) {
            if (slot != slots_.end()) slots_.erase(slot);
            child = makeChild(*p.item, library_);
            if (!child) continue;
            const ItemDef& it = *p.item;
            child->setName(it.name);
            for (auto& [k, v] : it.props) child->props().set(k, v);
            if (it.mouseEnabled) child->setMouseEnabled(*it.mouseEnabled);
            if (auto* c = dynamic_cast<Container*>(child.get()); c && it.mouseChildren)
                c->setMouseChildren(*it.mouseChildren);
            child->setBlendMode(it.blend);
            child->setFilters(it.filters);
            int at = previous && previous->parent() == this ? getChildIndex(previous) + 1 : 0;
            // Children that code added at the bottom stay below the timeline's first one.
            addChildAt(child, at);
            slots_.push_back({it.span, child});
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) toConstruct.push_back({clip, &it});
            created.push_back({child, &it});
            child->applyTimelineTransform(p.x, p.y, p.sx, p.sy, p.rot, p.alpha, it.visible);
        } else if (!child->scripted() && child->parent() == this) {
            child->applyTimelineTransform(p.x, p.y, p.sx, p.sy, p.rot, p.alpha, p.item->visible);
        }
        if (child->parent() == this) previous = child.get();
    }
    for (auto& [child, it] : created)
        if (!it->mask.empty()) child->setMask(getChildByName(it->mask));
    // Every new child is in place before any of them runs its first frame.
    for (auto& [clip, it] : toConstruct)
        if (!isDisposed()) clip->constructFirstFrame();
}

void MovieClip::runActionList(const std::vector<ActionDef>& list) {
    auto keep = shared_from_this();
    for (const ActionDef& a : list) {
        if (isDisposed()) return;
        using Op = ActionDef::Op;
        auto named = [&]() -> DisplayObject* {
            if (a.text.empty()) return this;
            return getChildByName(a.text).get();
        };
        switch (a.op) {
            case Op::Stop:
                stop();
                break;
            case Op::Play:
                play();
                break;
            case Op::GotoAndStop:
                gotoAndStop(a.frame);
                break;
            case Op::GotoAndPlay:
                gotoAndPlay(a.frame);
                break;
            case Op::Hide:
                if (auto* o = named()) o->setVisible(false);
                break;
            case Op::Show:
                if (auto* o = named()) o->setVisible(true);
                break;
            case Op::Dispatch:
                dispatchEvent(a.text);
                break;
            case Op::MouseChildrenOff:
                setMouseChildren(false);
                break;
            case Op::PlaySound:
                if (auto* rt = Runtime::current()) rt->sounds().playSound(a.channel, a.text, a.loops, a.offset);
                break;
            case Op::StopSound:
                if (auto* rt = Runtime::current()) rt->sounds().stopSound(a.text);
                break;
        }
    }
}

void MovieClip::runActions(int frame) {
    if (symbol_) {
        auto it = symbol_->actions.find(frame);
        if (it != symbol_->actions.end()) runActionList(it->second);
    }
    auto sc = scripts_.find(frame);
    if (sc == scripts_.end()) return;
    auto scripts = sc->second;  // a script may add scripts
    for (auto& fn : scripts) {
        if (isDisposed()) return;
        fn();
    }
}

void MovieClip::dispose() {
    if (isDisposed()) return;
    playing_ = false;
    Sprite::dispose();
}

}  // namespace cz

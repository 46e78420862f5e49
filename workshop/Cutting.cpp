/*
 * Leads the child through cutting the parts one by one. start() brings the parts in; choose()
 * zooms one up, and startLine() then sets up its lines in turn, with the scissors moved along by
 * stroke() from pot to pot. finishLine() moves the freed piece and goes on to the next line, until
 * partFinished() brings the parts back or, after the last one, calls clearing(). cutAim_ holds the
 * part being cut and doubles as the lock against choosing another.
 */
#include "Cutting.h"

#include <algorithm>

#include "WorkshopScene.h"
#include "engine/host/Runtime.h"
#include "game/ButtonSound.h"
#include "game/PartPath.h"
#include "sound/SoundPlayControl.h"

namespace cz {

namespace {
Runtime& rt() { return *Runtime::current(); }

// An index past the end or a child that is not a clip gives null; a negative index must be ruled
// out by the caller.
MovieClip* clipAt(const Container& box, int index) {
    return index < box.numChildren() ? dynamic_cast<MovieClip*>(box.getChildAt(index).get()) : nullptr;
}
}  // namespace

Cutting::Cutting(WorkshopScene& scene, std::function<void()> allCut) : scene_(scene), allCut_(std::move(allCut)) {}

MovieClip& Cutting::part(int number) const {
    return requirePart<MovieClip>(scene_.cutbox(), "c" + std::to_string(number));
}

MovieClip& Cutting::childOf(const MovieClip& parent, const std::string& name) {
    return requirePart<MovieClip>(parent, name);
}

bool Cutting::finished(const MovieClip& part) const {
    // Parts are compared by identity; partFinished() adds them to the list.
    return std::any_of(finishPart_.begin(), finishPart_.end(), [&](auto& p) { return p.get() == &part; });
}

Point Cutting::pointer(const Event& e) const {
    auto& p = static_cast<const PointerEvent&>(e);
    return scene_.sceneOf(Point{p.stageX, p.stageY});
}

void Cutting::start() {
    partNum_ = scene_.cutbox().numChildren();
    for (auto& child : scene_.cutbox().children())
        if (auto part = std::dynamic_pointer_cast<MovieClip>(child)) arrive(*part);
    falling_ = scene_.onEnterFrame([this] { scraps_.fall(); });
    scraps_.make([] { return rt().library().create("ZHI"); });
}

void Cutting::arrive(MovieClip& part) {
    childOf(part, "donebox2").setVisible(false);
    // The home is stored before the part is thrown outwards below, and later tweens return to it.
    part.props().set("px", part.x());
    part.props().set("py", part.y());
    int lines = childOf(part, "donebox").numChildren();
    for (int n = 1; n <= lines; ++n)
        if (auto guide = part.getChildByName("x" + std::to_string(n))) guide->setVisible(false);
    childOf(part, "posbox").setVisible(false);
    part.setRotation(SWAY * rt().random().next());
    part.setPosition(part.x() * AWAY, part.y() * AWAY);
    TweenOptions settle;
    settle.ease = ease::backOut;
    scene_.tween(part, 2,
                 {{Prop::x, part.props().number("px")}, {Prop::y, part.props().number("py")}, {Prop::rotation, 0}},
                 settle);
    // The listener's shared pointer keeps the part alive for as long as the listener exists.
    auto self = std::static_pointer_cast<MovieClip>(part.shared_from_this());
    presses_[&part] = scene_.listen(part, PointerEvent::DOWN, [this, self] { choose(self); });
}

void Cutting::choose(const std::shared_ptr<MovieClip>& chosen) {
    // One part at a time: cutAim_ stays set until partFinished() resets it.
    if (cutAim_) return;
    // The press is not connected again, so a part can be chosen once.
    presses_[chosen.get()].disconnect();
    presses_.erase(chosen.get());
    cutAim_ = chosen;

    for (auto& child : scene_.cutbox().children()) {
        auto* other = dynamic_cast<MovieClip*>(child.get());
        if (!other || other == chosen.get()) continue;
        // Finished parts fade where they are, while uncut ones also fly outwards.
        if (finished(*other))
            scene_.tween(*other, 1, {{Prop::alpha, 0}});
        else
            scene_.tween(*other, 1,
                         {{Prop::x, other->props().number("px") * AWAY},
                          {Prop::y, other->props().number("py") * AWAY},
                          {Prop::alpha, 0}});
    }

    chosen->setScale(1);
    playButtonSound();
    trail_.clearPrevious();

    Stage& stage = rt().stage();
    // The stage's centre is converted to cutbox space, where the part's x and y are measured.
    Point middle = scene_.cutbox().globalToLocal({stage.stageWidth() / 2.0, stage.stageHeight() / 2.0});
    // Cutting starts after the zoom has ended, because startLine() and aimAt() read scene
    // positions that would be stale if the part were still moving.
    scene_.sequence({SequenceStep::tween(chosen, 0.3, {{Prop::scale, 0.9}}),
                     SequenceStep::tween(chosen, 0.3, {{Prop::scale, 1}}),
                     SequenceStep::tween(chosen, 1, {{Prop::scale, ZOOM}, {Prop::x, middle.x}, {Prop::y, middle.y}}),
                     SequenceStep::then([this] { zoomed(); })});
}

void Cutting::zoomed() {
    // The number of pieces in donebox is taken as the number of lines to cut.
    lineNum_ = childOf(*cutAim_, "donebox").numChildren();
    lineid_ = 1;
    for (int n = 1; n <= lineNum_; ++n)
        if (auto guide = cutAim_->getChildByName("x" + std::to_string(n))) guide->setVisible(false);
    cutAim_->setBlendMode(BlendMode::Layer);
    startLine(1);
}

void Cutting::startLine(int n) {
    lineid_ = n;
    // A part without lines also ends up here, straight from zoomed().
    if (n > lineNum_) return partFinished();
    std::string line = std::to_string(n);
    cutAim_->addChild(trail_.newMask());
    qxian_ = std::static_pointer_cast<MovieClip>(childOf(*cutAim_, "q" + line).shared_from_this());
    // The line's cut shows through the trail mask, which stroke() extends as the scissors advance.
    qxian_->setMask(trail_.maskSp);
    qxian_->setBlendMode(BlendMode::Erase);
    xianMc_ = std::static_pointer_cast<MovieClip>(childOf(*cutAim_, "x" + line).shared_from_this());
    xianMc_->setVisible(true);
    potid_ = 1;

    MovieClip& tool = *scene_.toolMc;
    tool.setVisible(true);
    scene_.addChild(scene_.toolMc.ptr());
    // Child 0 is not used as a pot: the line starts at index 1 and first aims at index 2, so the
    // guide needs at least three children.
    Point first = scene_.sceneOf(*xianMc_->getChildAt(1));
    tool.setPosition(first.x, first.y);
    aimAt(2);
    grip_.disconnect();
    grip_ = scene_.listen(*scene_.cirMc, PointerEvent::DOWN, [this] { press(); });
}

// The segment from the pot last reached to the pot at `potIndex`, about the guide's origin.
void Cutting::aimAt(int potIndex) {
    // The start point comes from potid_, so that must be updated before this is called, as
    // reachPot() does.
    Point a = scene_.sceneOf(*xianMc_->getChildAt(potid_));
    Point b = scene_.sceneOf(*xianMc_->getChildAt(potIndex));
    segment_.emplace(a, b, scene_.sceneOf(*xianMc_));
}

void Cutting::press() {
    // Any listeners left from an earlier stroke are dropped first, so a stroke is not followed
    // twice.
    endStroke();
    Stage& stage = rt().stage();
    move_ = scene_.listen(stage, PointerEvent::MOVE, [this](Event& e) { stroke(e); });
    up_ = scene_.listen(stage, PointerEvent::UP, [this] { endStroke(); });
    Point p = stage.pointerPosition();
    preMouseP_ = scene_.sceneOf(p);
    scraps_.restart(rt().clock().now());
}

void Cutting::endStroke() {
    move_.disconnect();
    up_.disconnect();
}

void Cutting::stroke(const Event& e) {
    auto& pe = static_cast<const PointerEvent&>(e);
    MovieClip& tool = *scene_.toolMc;
    // The size of the scissors is the tolerance of the cut.
    if (!tool.hitTestPoint(pe.stageX, pe.stageY)) return endStroke();
    Point p = pointer(e);
    preMouseP_ = p;
    auto t = segment_->project(p);
    // Without a crossing point the move is ignored and the scissors stay put.
    if (!t) return;
    tool.setPosition(t->x, t->y);
    // The mask is a child of the part, so the trail point is converted from scene space to the
    // part's space.
    trail_.add(cutAim_->globalToLocal(scene_.localToGlobal(*t)));
    // One move reaches at most one pot, even if the pointer has jumped past several.
    if (segment_->passed(*t)) reachPot();
    scraps_.drop(rt().clock().now(), scene_, p, rt().random());
}

void Cutting::reachPot() {
    ++potid_;
    DisplayObject& pot = *xianMc_->getChildAt(potid_);
    MovieClip& tool = *scene_.toolMc;
    Point at = scene_.sceneOf(pot);
    // Snapping onto the pot removes the overshoot, so the scissors start the next segment at its
    // exact beginning.
    tool.setPosition(at.x, at.y);
    tool.setRotation(pot.rotation());
    // With 5 children the last pot has index 4: reaching pot 3 aims at 4, and reaching pot 4
    // finishes the line.
    if (potid_ + 1 <= xianMc_->numChildren() - 1)
        aimAt(potid_ + 1);
    else
        finishLine();
}

void Cutting::finishLine() {
    scene_.toolMc->setVisible(false);
    // The stroke is ended before the piece slides away, so further moves cannot act on the segment
    // just completed.
    endStroke();
    grip_.disconnect();
    std::string line = std::to_string(lineid_);
    qxian_->setVisible(false);
    xianMc_->setVisible(false);
    MovieClip& piece = childOf(childOf(*cutAim_, "donebox"), "d" + line);
    DisplayObject& marker = *requirePart<MovieClip>(*cutAim_, "posbox.d" + line).shared_from_this();
    piece.props().set("px", piece.x());
    piece.props().set("py", piece.y());
    TweenOptions next;
    // The next line waits for the piece to arrive at its marker.
    next.onComplete = [this] { startLine(lineid_ + 1); };
    scene_.tween(piece, 0.5, {{Prop::x, marker.x()}, {Prop::y, marker.y()}, {Prop::rotation, marker.rotation()}}, next);
}

void Cutting::partFinished() {
    MovieClip& done = *cutAim_;
    MovieClip& pieces = childOf(done, "donebox");
    MovieClip& rest = childOf(done, "donebox2");
    for (int i = 0; i < pieces.numChildren(); ++i) {
        // Pieces and markers are paired by index, and a piece without a marker stays where it is.
        DisplayObject* marker = i < rest.numChildren() ? rest.getChildAt(i).get() : nullptr;
        if (!marker) continue;
        scene_.tween(*pieces.getChildAt(i), 1,
                     {{Prop::x, marker->x()}, {Prop::y, marker->y()}, {Prop::rotation, marker->rotation()}});
    }
    // This must precede the size check and bringBack(), which both depend on the part being
    // counted as finished.
    finishPart_.push_back(cutAim_);
    childOf(done, "bg").setVisible(false);
    scene_.cutbox().setChildIndex(&done, 0);
    SoundPlayControl::playSoundMethod("games", "done3");

    MovieClip& party = *scene_.dmov1;
    party.setVisible(true);
    party.play();
    Point at = scene_.sceneOf(done);
    party.setPosition(at.x, at.y);
    scene_.addChild(scene_.dmov1.ptr());

    if (int(finishPart_.size()) < partNum_) {
        for (int k = 1; k <= partNum_; ++k) bringBack(part(k));
    } else {
        clearing();
    }
    // Reset last, which allows the next part to be chosen; finishPart_ still owns this one.
    cutAim_.reset();
}

void Cutting::bringBack(MovieClip& p) {
    double px = p.props().number("px"), py = p.props().number("py");
    // A finished part returns from its zoomed place to its home and normal size, while an uncut
    // one is placed outside and slides in as it did on arrival.
    if (finished(p)) {
        scene_.tween(p, 1, {{Prop::alpha, 1}, {Prop::x, px}, {Prop::y, py}, {Prop::scale, 1}});
        return;
    }
    p.setRotation(SWAY * rt().random().next());
    p.setPosition(px * AWAY, py * AWAY);
    p.setAlpha(1);
    scene_.tween(p, 1, {{Prop::x, px}, {Prop::y, py}, {Prop::rotation, 0}});
}

void Cutting::clearing() {
    MovieClip& boxa = scene_.boxa();
    for (int k = 1; k <= partNum_; ++k) {
        MovieClip& p = part(k);
        // choose() faded the other parts to 0, so they are made visible again before their pieces
        // scatter.
        p.setAlpha(1);
        for (auto& piece : childOf(p, "donebox").children()) {
            // Pieces fly away from the part's origin: one at (10, -20) heads for (50, -100).
            scene_.tween(*piece, 1, {{Prop::alpha, 0}, {Prop::x, piece->x() * 5}, {Prop::y, piece->y() * 5}});
            // The piece's index names the child of boxa it releases; a missing index gives -1 and
            // releases nothing.
            int index = int(piece->props().number("index", -1));
            if (MovieClip* released = index >= 0 ? clipAt(boxa, index) : nullptr) {
                released->props().set("px", released->x());
                released->props().set("py", released->y());
                released->setVisible(true);
            }
        }
    }
    // The box is lowered by the same 500 that Assembly::boardChange() raises it.
    boxa.setY(boxa.y() + 500);
    scene_.delay(1, allCut_);
    // The frame listener is cut before the scraps are cleared, so fall() is not run on them
    // afterwards.
    falling_.disconnect();
    scraps_.clear();
}

}  // namespace cz

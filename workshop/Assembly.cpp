/*
 * Runs the gluing of cut pieces onto the cup. boardChange() records the pieces' homes and slides
 * the cup in; when that tween ends, setUpBoard() finds the slots for each clip and starts
 * listening for presses. A press leads through drag(), follow() and drop(), which either glues the
 * piece or sends it home. The count of glued pieces then decides when the held-back ones grow in
 * and when the step is over.
 */
#include "Assembly.h"

#include <cmath>

#include "Slots.h"
#include "WorkshopScene.h"
#include "engine/host/Runtime.h"
#include "game/PartPath.h"
#include "game/PointerIn.h"
#include "sound/SoundPlayControl.h"

namespace cz {

namespace {
std::vector<std::shared_ptr<MovieClip>> clipsOf(const Container& box) {
    std::vector<std::shared_ptr<MovieClip>> out;
    for (auto& child : box.children())
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) out.push_back(std::move(clip));
    return out;
}
// glue() sets the flag, so a slot that has taken a piece is passed over from then on.
bool open(const DisplayObject& slot) { return !slot.props().flag("done"); }
}  // namespace

Assembly::Assembly(WorkshopScene& scene, std::function<void()> glued) : scene_(scene), glued_(std::move(glued)) {}

void Assembly::boardChange() {
    MovieClip &cutbox = scene_.cutbox(), &boxa = scene_.boxa(), &boxb = scene_.boxb();
    scene_.tween(cutbox, 1, {{Prop::x, cutbox.x() + SHIFT}});
    boxb.setVisible(true);

    total_ = boxa.numChildren();
    hide_ = Slots::firstHeldBack(total_);
    for (int i = 0; i < total_; ++i) {
        DisplayObject& piece = *boxa.getChildAt(i);
        auto& props = piece.props();
        props.set("px", piece.x());
        props.set("py", piece.y());
        // The scale has to be stored before the held-back pieces are shrunk to 0 below;
        // setUpBoard() renews the position but not the scale.
        props.set("initScalex", piece.scaleX());
        props.set("initScaley", piece.scaleY());
        // With hide_ at 3 and 6 pieces, indices 3 to 5 shrink; a hide_ of 0 holds nothing back.
        if (hide_ > 0 && i >= hide_) piece.setScale(0);
    }
    if (auto dd = boxb.getChildByName("dd")) dd->setVisible(false);

    double home = boxb.x();
    boxb.setX(home - SHIFT);
    TweenOptions arrived;
    arrived.onComplete = [this] {
        MovieClip& sheets = scene_.cutbox();
        sheets.setVisible(false);
        scene_.maker().removeChild(&sheets);
        setUpBoard();
    };
    scene_.tween(boxb, 1, {{Prop::x, home}}, arrived);
    scene_.tween(boxa, 1, {{Prop::y, boxa.y() - RISE}});
}

void Assembly::setUpBoard() {
    scene_.macbox().setVisible(true);
    MovieClip &boxa = scene_.boxa(), &boxb = scene_.boxb();
    total_ = boxa.numChildren();
    for (auto& piece : clipsOf(boxa)) {
        piece->gotoAndStop(1);
        auto& props = piece->props();
        props.set("initRotation", piece->rotation());
        props.set("px", piece->x());
        props.set("py", piece->y());
        Piece& state = pieces_[piece.get()];
        // The slots are looked up once here, so a drag just reads them from pieces_.
        state.aims = Slots::find(boxb, Slots::groupOf(piece->name()));
        state.press = scene_.listen(*piece, PointerEvent::DOWN, [this, piece](Event& e) { drag(piece, e); });
    }
    for (auto& part : clipsOf(boxb)) part->gotoAndStop(1);
    count_ = 0;
}

void Assembly::drag(const std::shared_ptr<MovieClip>& piece, const Event& e) {
    // The open slots are dimmed first and the piece's own are then restored, which makes the
    // places it fits stand out.
    for (auto& part : clipsOf(scene_.boxb()))
        if (open(*part) && part->totalFrames() > 1) part->setAlpha(DIM);
    // follow() tells a press from a move by whether move_ is connected, so old connections must go
    // before it is called and the new one must come after.
    move_.disconnect();
    up_.disconnect();
    dragAim_ = piece;
    follow(e);
    nowaims_ = pieces_[piece.get()].aims;
    for (auto& slot : nowaims_) slot->setAlpha(1);
    Stage& stage = Runtime::current()->stage();
    move_ = scene_.listen(stage, PointerEvent::MOVE, [this](Event& m) { follow(m); });
    up_ = scene_.listen(stage, PointerEvent::UP, [this] { drop(); });
}

void Assembly::follow(const Event& e) {
    MovieClip& piece = *dragAim_;
    Point p = pointerIn(*piece.parent(), e);
    // The piece is raised by half its height: at height 100 with the pointer at y 300, it sits at
    // y 250.
    piece.setPosition(p.x, p.y - piece.height() / 2);
    if (!move_.connected()) return;  // the press itself only places the piece

    auto& pe = static_cast<const PointerEvent&>(e);
    Piece& state = pieces_[&piece];
    for (auto& slot : nowaims_) {
        if (!open(*slot) || !slot->hitTestPoint(pe.stageX, pe.stageY)) continue;
        // Without this check, each move over the same slot would start the turning tween again.
        if (slot == state.rotated) return;
        state.rotated = slot;
        bool mirrored = Slots::mirrored(slot->name());
        // The sign flips at once, so the tween runs from, say, -0.6 to -1 and does not squeeze the
        // piece through zero width.
        piece.setScaleX(mirrored ? -std::abs(piece.scaleX()) : std::abs(piece.scaleX()));
        scene_.tween(piece, 0.5,
                     {{Prop::rotation, slot->rotation()}, {Prop::scaleX, mirrored ? -1 : 1}, {Prop::scaleY, 1}});
        return;
    }
}

void Assembly::drop() {
    move_.disconnect();
    up_.disconnect();
    MovieClip& piece = *dragAim_;
    bool took = false;
    for (auto& slot : nowaims_) {
        // Gluing tests the piece's own area against the slot, whereas turning in follow() tests
        // the pointer.
        if (open(*slot) && Slots::groupOf(slot->name()) == Slots::groupOf(piece.name()) && piece.hitTestObject(*slot)) {
            took = glue(piece, *slot);
            break;
        }
    }
    for (auto& part : clipsOf(scene_.boxb()))
        if (open(*part)) part->setAlpha(1);

    if (!took) {
        // Forgetting the slot lets the next drag turn the piece towards it again, since the tween
        // below undoes the rotation.
        pieces_[&piece].rotated.reset();
        auto& props = piece.props();
        scene_.tween(piece, 0.5,
                     {{Prop::x, props.number("px")},
                      {Prop::y, props.number("py")},
                      {Prop::rotation, props.number("initRotation")},
                      {Prop::scaleX, props.number("initScalex")},
                      {Prop::scaleY, props.number("initScaley")}});
        return;
    }
    ++count_;
    // Equality makes this happen once, and a hide_ of 0 is not matched because count_ is at least
    // 1 here.
    if (count_ == hide_) growIn();
    if (count_ >= total_)
        scene_.after(1000, [this] {
            if (auto dd = scene_.boxb().getChildByName("dd")) dd->setVisible(true);
            glued_();
        });
}

bool Assembly::glue(MovieClip& piece, MovieClip& slot) {
    pieces_[&piece].press.disconnect();
    piece.setMouseEnabled(false);
    piece.setMouseChildren(false);
    slot.props().set("done", true);
    slot.gotoAndStop(2);
    // Piece and slot have different parents, so the slot's origin goes through global space.
    Point at = piece.parent()->globalToLocal(slot.localToGlobal({0, 0}));
    piece.setPosition(at.x, at.y);
    piece.setRotation(0);
    // Multiplying scaleX keeps a mirrored piece mirrored: -1 grows to -1.5.
    scene_.tween(piece, 0.5, {{Prop::scaleX, piece.scaleX() * 1.5}, {Prop::scaleY, 1.5}, {Prop::alpha, 0}});
    SoundPlayControl::playSoundMethod("games", "done1");
    return true;
}

void Assembly::growIn() {
    MovieClip& boxa = scene_.boxa();
    // Glued pieces fade but stay in boxa, so gluing does not shift these indices.
    for (int i = hide_; i < total_; ++i) {
        DisplayObject& piece = *boxa.getChildAt(i);
        piece.setVisible(true);
        piece.setX(piece.props().number("px"));
        scene_.tween(piece, 0.5, {{Prop::scaleX, 1}, {Prop::scaleY, 1}});
    }
}

}  // namespace cz

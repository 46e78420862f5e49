/*
 * Fetches the child's painting for one part when the clip becomes ready, then either moves the
 * shape in or shows a bitmap of it, as the row says.
 */
#include "TransferClip.h"

#include "Snapshot.h"
#include "engine/display/Bitmap.h"
#include "engine/host/Runtime.h"
#include "game/GameRoot.h"

namespace cz {

// A missing root, animal, part or shape gives null, and ready() then leaves the clip as it was.
std::shared_ptr<Shape> TransferClip::paintingOf(const DisplayObject& anyInTree, const std::string& key) {
    MovieClip* root = rootClip(anyInTree);
    auto animal = root ? root->props().objectAs<Container>("animal") : nullptr;
    auto part = animal ? animal->getChildByName(key) : nullptr;
    return part ? part->props().objectAs<Shape>("sp") : nullptr;
}

void TransferClip::ready() {
    // A clip off the stage takes nothing, so it can't pull the shape away from its present holder.
    if (!stage()) return;
    auto sp = paintingOf(*this, row_.key);
    if (!sp) return;
    if (row_.method == TransferRow::Method::Move)
        move(sp);
    else
        snapshot(*sp);
}

void TransferClip::move(const std::shared_ptr<Shape>& sp) {
    sp->setMask(maskMc.ptr());
    if (row_.placed == TransferRow::Placed::Index1)
        addChildAt(sp, 1);
    else
        addChild(sp);
    sp->setScale(row_.scale);
}

void TransferClip::snapshot(Shape& sp) {
    Snapshot::Frame f;
    auto picture = Snapshot::take(sp, Runtime::current()->drawer(), f);
    // The frame is filled only when there is a picture, so it is not read before this test.
    if (!picture) return;
    auto shown = std::make_shared<Bitmap>(picture, true);
    shown->setScale(Snapshot::SCALE);
    shown->setPosition(f.place.x, f.place.y);
    addChild(shown);
    shown->setMask(maskMc.ptr());
}

}  // namespace cz

// A clip inside a play-scene character that shows the child's painting of
// one part (TransferTable): when its first frame runs, it takes the painting
// shape `sp` of its part key from the painted animal (root `animal`) and shows
// it inside its own outline `maskMc`. A move puts the shape itself into the
// clip, scaled by the clip's factor, with its origin at the clip's; the shape
// has one holder at a time, so the last move clip of a key to be built holds
// it. A snapshot shows a bitmap copy at half size, centred on the clip's origin
// (Snapshot), and leaves the shape where it is.
#pragma once

#include "TransferTable.h"
#include "engine/display/Shape.h"
#include "game/Screen.h"

namespace cz {

class TransferClip : public Screen {
public:
    explicit TransferClip(const TransferRow& row) : row_(row) {}

    const TransferRow& row() const { return row_; }
    // The painting shape of `key` in the painted animal, or null.
    static std::shared_ptr<Shape> paintingOf(const DisplayObject& anyInTree, const std::string& key);

private:
    void ready() override;
    void move(const std::shared_ptr<Shape>& sp);
    void snapshot(Shape& sp);

    const TransferRow& row_;
    Part<DisplayObject> maskMc{this, "maskMc"};
};

}  // namespace cz

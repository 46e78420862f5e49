// The rules that match assembly pieces with the cup's slots. A piece of
// `boxa` has a two-character name whose second character is its group; a
// slot is a part of `boxb` named "h", the group character and an optional
// side letter, and takes any piece of its group until it is `done`. A slot
// with "b" as its third character takes its piece mirrored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/MovieClip.h"

namespace cz {

class Slots {
public:
    // The group character of a piece or a slot (its second character), or 0.
    static char groupOf(const std::string& name) { return name.size() >= 2 ? name[1] : 0; }
    // Whether `part` of the cup is an open slot for pieces of `group`.
    static bool opensFor(const DisplayObject& part, char group);
    static bool mirrored(const std::string& slotName) { return slotName.size() >= 3 && slotName[2] == 'b'; }
    // The open slots of `group` among the children of `boxb`, in child order.
    static std::vector<std::shared_ptr<MovieClip>> find(const Container& boxb, char group);

    // Of `total` pieces the first half is offered and the rest held back: the
    // index of the first held-back piece, or 0 when none is.
    static int firstHeldBack(int total);
};

}  // namespace cz

/*
 * Decides which parts of the cup can take a piece, and how many pieces are offered first.
 */
#include "Slots.h"

#include <cmath>

namespace cz {

// "h1a" opens for group '1' until its `done` flag is set.
bool Slots::opensFor(const DisplayObject& part, char group) {
    const std::string& name = part.name();
    return name.size() >= 2 && name[0] == 'h' && name[1] == group && !part.props().flag("done");
}

std::vector<std::shared_ptr<MovieClip>> Slots::find(const Container& boxb, char group) {
    std::vector<std::shared_ptr<MovieClip>> out;
    for (auto& child : boxb.children())
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child); clip && opensFor(*clip, group))
            out.push_back(std::move(clip));
    return out;
}

int Slots::firstHeldBack(int total) {
    // Of 5 pieces, 0 to 2 are offered and 3 is returned; a single piece gives 0.
    int first = int(std::ceil(total / 2.0));
    return first < total ? first : 0;
}

}  // namespace cz

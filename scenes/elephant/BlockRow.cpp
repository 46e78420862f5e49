/*
 * Builds the row of blocks and judges landings by distance in whole units, with no display objects
 * involved.
 */
#include "BlockRow.h"

#include <cstdlib>

#include "engine/time/Random.h"

namespace cz {

BlockRow BlockRow::layOut(Random& random) {
    std::vector<int> positions, kinds;
    int position = 0, step = 0;
    // The step drawn in the body moves x on: a step of 3 takes x from 500 to 950 and the position
    // from 0 to 3.
    for (double x = FIRST_X; x < LAST_X_LIMIT; x += UNIT * step) {
        position += step;
        positions.push_back(position);
        kinds.push_back(random.roundedChoice(1, 4));
        step = random.roundedChoice(2, 2);
    }
    return BlockRow(std::move(positions), std::move(kinds));
}

BlockRow::BlockRow(std::vector<int> positions, std::vector<int> kinds)
    : positions_(std::move(positions)), kinds_(std::move(kinds)) {
    kinds_.resize(positions_.size(), 1);
}

BlockRow::Outcome BlockRow::landAt(int unit) const {
    int nearest = 0;
    for (int i = 0; i < size(); ++i) {
        if (positions_[std::size_t(i)] == unit) return {Landing::OnBlock, i};
        if (std::abs(unit - positions_[std::size_t(i)]) < std::abs(unit - positions_[std::size_t(nearest)]))
            nearest = i;
    }
    // With blocks at 0 and 3, unit 1 tips back to block 0 and unit 2 tips ahead to block 1.
    int at = positions_[std::size_t(nearest)];
    if (at == unit - 1) return {Landing::TipBack, nearest};
    if (at == unit + 1) return {Landing::TipAhead, nearest};
    return {Landing::Lost, nearest};
}

}  // namespace cz

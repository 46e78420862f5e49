// The row of spring blocks the elephant hops along, in units of the world's
// grid (one unit is 150 wide): where each block stands, what kind it shows,
// and where a jump that ends at a given unit puts the elephant.
//
// The row is laid out once per scene from the random source, drawing each
// block's kind (1 + 4r rounded) and then the step to the next block
// (2 + 2r rounded) while the next block would still start left of
// LAST_X_LIMIT.
#pragma once

#include <cstddef>
#include <vector>

namespace cz {

class Random;

class BlockRow {
public:
    static constexpr double UNIT = 150;
    static constexpr double FIRST_X = 500;
    static constexpr double LAST_X_LIMIT = 13839;

    // What a jump that ends at a unit comes to.
    enum class Landing {
        OnBlock,   // a block stands there
        TipBack,   // the nearest block is one unit behind: the elephant tips over to the left
        TipAhead,  // the nearest block is one unit ahead: it tips over to the right
        Lost       // every block is two or more units away: it wonders and sinks
    };
    struct Outcome {
        Landing landing;
        int block;  // the block landed on, or the nearest (a tie keeps the earlier)
    };

    static BlockRow layOut(Random& random);
    explicit BlockRow(std::vector<int> positions, std::vector<int> kinds = {});

    int size() const { return int(positions_.size()); }
    // Unit position of block i; strictly rising from 0.
    int position(int i) const { return positions_[std::size_t(i)]; }
    const std::vector<int>& positions() const { return positions_; }
    int kind(int i) const { return kinds_[std::size_t(i)]; }
    static double xOf(int unit) { return FIRST_X + UNIT * unit; }
    int lastPosition() const { return positions_.back(); }

    Outcome landAt(int unit) const;

private:
    std::vector<int> positions_, kinds_;
};

}  // namespace cz

/*
 * Holds the fixed list that ties each play-scene symbol to a part of the painted animal.
 * installWorkshop() registers one factory per row, and the TransferClip it makes reads the row's
 * key, method, scale and placing when it becomes ready. Keys are child names of the animal, so the
 * same key can stand for different parts in different animals.
 */
#include "TransferTable.h"

namespace cz {

// Factories and clips keep references to single rows, so the vector must stay unchanged once it is
// built; being static, it outlives them after the first call.
const std::vector<TransferRow>& transferTable() {
    using M = TransferRow::Method;
    using P = TransferRow::Placed;
    // Only a move reads the last two values: at 0.334, a painting 300 wide shows about 100 wide.
    // Snapshot rows carry them too, but use Snapshot::SCALE and go on top. Two snapshots can share
    // a key, as the bird's "h2" does, because each makes its own copy.
    static const std::vector<TransferRow> rows{
        // rabbit
        {"兔子杯_216", "hst", M::Move, 0.5, P::Index1},
        {"兔子耳朵右_218", "h1", M::Move, 0.5, P::Top},
        {"兔子耳朵左_220", "h2", M::Move, 0.5, P::Top},
        {"兔子胳膊右_210", "h3b", M::Move, 0.5, P::Top},
        {"兔子胳膊左_208", "h3a", M::Move, 0.5, P::Top},
        {"兔子腿右_214", "h4n", M::Move, 0.5, P::Top},
        {"兔子腿左_212", "h4m", M::Move, 0.5, P::Top},
        // elephant
        {"大象纸杯身体_477", "hst", M::Move, 0.334, P::Index1},
        {"大象耳朵左_467", "h1a", M::Move, 0.334, P::Top},
        {"大象耳朵右_471", "h1b", M::Move, 0.334, P::Top},
        {"大象左手_465", "h2a", M::Move, 0.334, P::Top},
        {"大象右手_469", "h2b", M::Move, 0.334, P::Top},
        {"大象鼻子_481", "h3", M::Move, 0.335, P::Top},
        {"元件100_475", "h4a", M::Move, 0.334, P::Top},
        {"元件99_473", "h4b", M::Move, 0.334, P::Top},
        // dog
        {"狗纸杯身体复制2_673", "hst", M::Move, 0.5, P::Top},
        {"狗左耳复制2_663", "h1a", M::Move, 0.5, P::Top},
        {"狗右耳复制2_661", "h1b", M::Move, 0.5, P::Top},
        {"狗左手复制2_665", "h4a", M::Move, 0.5, P::Top},
        {"狗右手复制2_667", "h4b", M::Move, 0.5, P::Top},
        {"狗左腿复制2_671", "h5a", M::Move, 0.5, P::Top},
        {"狗右腿复制2_669", "h5b", M::Move, 0.5, P::Top},
        // dog, second set
        {"m7114_632", "hst", M::Snapshot, 0.5, P::Top},
        {"m3459_628", "h1a", M::Snapshot, 0.5, P::Top},
        {"m7086_630", "h1b", M::Snapshot, 0.5, P::Top},
        {"m9894_626", "h4b", M::Snapshot, 0.5, P::Top},
        {"m4329_621", "h5a", M::Snapshot, 0.5, P::Top},
        {"m8004_623", "h5b", M::Snapshot, 0.5, P::Top},
        // monkey
        {"猴子纸杯复制_594", "hst", M::Move, 0.4, P::Index1},
        {"猴子毛复制_597", "h1", M::Move, 0.4, P::Top},
        {"猴子耳朵左复制_592", "h2a", M::Move, 0.4, P::Top},
        {"猴子耳朵右复制_590", "h2b", M::Move, 0.4, P::Top},
        // frog
        {"身体_411", "hst", M::Move, 0.937, P::Index1},
        {"元件68_415", "h1a", M::Move, 0.937, P::Top},
        {"元件69_413", "h1b", M::Move, 0.937, P::Top},
        {"腿1_407", "h3a", M::Move, 0.937, P::Top},
        {"腿2_409", "h3b", M::Move, 0.937, P::Top},
        // bird
        {"鸟纸身体_306", "h6", M::Move, 0.5, P::Index1},
        {"鸟鬃毛_313", "h1", M::Move, 0.5, P::Top},
        {"鸟翅膀_311", "h2", M::Snapshot, 0.5, P::Top},
        {"元件83_369", "h2", M::Snapshot, 0.5, P::Top},
        // the monkey's ears drawn larger, for a closer view
        {"m9209_677", "h2a", M::Move, 0.5, P::Top},
        {"m9342_679", "h2b", M::Move, 0.5, P::Top},
    };
    return rows;
}

}  // namespace cz

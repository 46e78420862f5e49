// The paper scraps that drop from the scissors while the child cuts: a pool of
// 50 "ZHI" clips made once per workshop and reused. At most one scrap starts
// per second of stroking; each falls and turns for 20 frames, then waits idle
// again. A scrap keeps `age`, `life`, `vy` (fall per frame) and `vr` (turn
// per frame, degrees) on itself.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/MovieClip.h"
#include "engine/time/Random.h"

namespace cz {

class Scraps {
public:
    static constexpr int POOL = 50;
    static constexpr int LIFE = 20;           // frames
    static constexpr double EVERY_MS = 1000;  // at most one scrap this often

    // Makes the pool, each scrap stopped.
    void make(const std::function<std::shared_ptr<MovieClip>()>& create);
    // A stroke begins at `now` (ms): its first scrap comes a second later.
    void restart(double now) { ttime = now; }
    // A second after the last scrap (or the stroke's start), the first idle
    // scrap starts falling from `at` (scene space) on top of `scene`.
    void drop(double now, Container& scene, Point at, Random& random);
    // One frame of every falling scrap; those at the end of their life go back to the pool.
    void fall();
    // Takes the falling scraps off the scene and empties both lists, for good.
    void clear();

    std::vector<std::shared_ptr<MovieClip>> prezhis;  // idle
    std::vector<std::shared_ptr<MovieClip>> nowzhis;  // falling
    double ttime = 0;
};

}  // namespace cz

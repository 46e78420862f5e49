// One memory budget for every raster the renderer keeps: pictures of shapes
// and text at a device transform, and baked paintings.
//
// Ownership: a `Raster` belongs to the render memo of the object it pictures
// (a unique_ptr held there); the cache only lists the rasters in the order
// they were last used. To make room for a new raster it frees the pixels of
// those used longest ago (least recently used), never of one used in the frame
// being drawn and never of a pinned one; a raster whose pixels were freed is an
// empty husk (`canvas()` is null) until its owner drops it. A raster that dies
// with its object leaves the list and gives its bytes back at once, whether or
// not the cache still lives.
//
// Pictures of moving things are a bet on their coming back to a pose: such a
// `Speculative` raster only takes the room of rasters unused for `kStaleFrames`.
// Poses of loops larger than the budget then stay put and keep being found,
// and the rest are drawn without rasters, where plain least-recently-used
// would free each pose just before the loop comes back to it.
#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "Canvas.h"

namespace cz {

class RasterCache {
    struct Core;

public:
    class Raster {
    public:
        ~Raster();
        Raster(const Raster&) = delete;
        Raster& operator=(const Raster&) = delete;

        Canvas* canvas() const { return canvas_.get(); }
        std::size_t bytes() const { return bytes_; }

    private:
        friend class RasterCache;
        Raster() = default;

        std::unique_ptr<Canvas> canvas_;
        std::size_t bytes_ = 0;
        bool pinned_ = false;
        long long lastUse_ = 0;
        std::weak_ptr<Core> core_;
        std::list<Raster*>::iterator at_;
    };

    struct Stats {
        std::size_t hits = 0, misses = 0, evictions = 0;  // since the cache was made
        std::size_t bytes = 0, peakBytes = 0, rasters = 0;
    };

    enum class Kind {
        Kept,         // a picture of what rests: frees any raster not in use this frame
        Speculative,  // a pose of what moves: frees only rasters long unused
        Pinned,       // never freed to make room (a baked painting)
    };
    static constexpr long long kStaleFrames = 150;

    explicit RasterCache(std::size_t budgetBytes);

    std::size_t budget() const;
    void setBudget(std::size_t bytes);
    // Rasters used from here on count as used in `frame`.
    void beginFrame(long long frame);

    // A cleared width x height raster of `like`'s backend, or null when it would
    // not fit in the budget even after freeing every raster its kind may free.
    std::unique_ptr<Raster> make(Canvas& like, int width, int height, Kind kind = Kind::Kept);
    // The same for pixels drawn already (a group's layer, kept as it was
    // composed); null, and the pixels dropped, when they do not fit.
    std::unique_ptr<Raster> keep(std::unique_ptr<Canvas> pixels, Kind kind = Kind::Kept);
    // Marks a kept raster as used now (a hit).
    void use(Raster& r);

    const Stats& stats() const;

private:
    bool makeRoom(std::size_t bytes, long long unusedSince);
    // Room for width x height pixels of `kind`: their bytes, or 0 when there is none.
    std::size_t roomFor(int width, int height, Kind kind);
    std::unique_ptr<Raster> enlist(std::unique_ptr<Canvas> pixels, std::size_t bytes, Kind kind);

    std::shared_ptr<Core> core_;
};

}  // namespace cz

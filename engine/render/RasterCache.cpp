/*
 * Holds rasters to a byte budget without owning them: the caller of `make` or `keep` owns the
 * Raster, while the cache lists it and may take away its pixels. Both reserve room first and then
 * enlist. `use` must be called when a raster is shown, as it moves it to the front and stamps the
 * frame, and eviction works from the back of that order.
 */
#include "RasterCache.h"

#include <algorithm>

namespace cz {

struct RasterCache::Core {
    std::size_t budget;
    long long frame = 0;
    std::list<Raster*> lru;  // most recently used first
    Stats stats;

    void unlist(Raster& r) {
        lru.erase(r.at_);
        r.at_ = lru.end();
        stats.bytes -= r.bytes_;
        --stats.rasters;
    }
};

RasterCache::Raster::~Raster() {
    // The core may be gone if the raster outlives the cache, and an evicted raster is already off
    // the list; unlisting it again would subtract its bytes twice.
    if (auto core = core_.lock(); core && at_ != core->lru.end()) core->unlist(*this);
}

RasterCache::RasterCache(std::size_t budgetBytes) : core_(std::make_shared<Core>()) { core_->budget = budgetBytes; }

std::size_t RasterCache::budget() const { return core_->budget; }
// Lowering the budget frees nothing by itself; rasters go when room is next asked for.
void RasterCache::setBudget(std::size_t bytes) { core_->budget = bytes; }
void RasterCache::beginFrame(long long frame) { core_->frame = frame; }
const RasterCache::Stats& RasterCache::stats() const { return core_->stats; }

// Frees rasters last used before `unusedSince`, least recently used first,
// until `bytes` more fit.
bool RasterCache::makeRoom(std::size_t bytes, long long unusedSince) {
    Core& c = *core_;
    for (auto it = c.lru.end(); c.stats.bytes + bytes > c.budget && it != c.lru.begin();) {
        Raster* r = *--it;
        if (r->lastUse_ >= unusedSince) break;  // the rest were used later still
        if (r->pinned_) continue;
        // erase returns the element after the removed one, so the next --it lands on the raster
        // used just before.
        it = c.lru.erase(it);
        r->at_ = c.lru.end();
        c.stats.bytes -= r->bytes_;
        --c.stats.rasters;
        // Only the pixels go. The owner still has the Raster and must check for a null canvas
        // before drawing from it.
        r->canvas_.reset();
        ++c.stats.evictions;
    }
    return c.stats.bytes + bytes <= c.budget;
}

std::size_t RasterCache::roomFor(int width, int height, Kind kind) {
    Core& c = *core_;
    ++c.stats.misses;
    if (width <= 0 || height <= 0) return 0;
    std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    // At frame 100 an ordinary request may free a raster last used in frame 99 but not one used in
    // 100, which this frame may still need. Speculative ones may free only rasters unused for
    // longer. Zero means no room.
    return makeRoom(bytes, kind == Kind::Speculative ? c.frame - kStaleFrames : c.frame) ? bytes : 0;
}

std::unique_ptr<RasterCache::Raster> RasterCache::make(Canvas& like, int width, int height, Kind kind) {
    std::size_t bytes = roomFor(width, height, kind);
    return bytes ? enlist(like.createOffscreen(width, height), bytes, kind) : nullptr;
}

std::unique_ptr<RasterCache::Raster> RasterCache::keep(std::unique_ptr<Canvas> pixels, Kind kind) {
    std::size_t bytes = pixels ? roomFor(pixels->width(), pixels->height(), kind) : 0;
    return bytes ? enlist(std::move(pixels), bytes, kind) : nullptr;
}

std::unique_ptr<RasterCache::Raster> RasterCache::enlist(std::unique_ptr<Canvas> pixels, std::size_t bytes, Kind kind) {
    Core& c = *core_;
    std::unique_ptr<Raster> r(new Raster);
    r->canvas_ = std::move(pixels);
    r->bytes_ = bytes;
    r->pinned_ = kind == Kind::Pinned;
    r->lastUse_ = c.frame;
    r->core_ = core_;
    // The raster keeps its own list position, so it can be moved or removed without a search.
    r->at_ = c.lru.insert(c.lru.begin(), r.get());
    c.stats.bytes += bytes;
    c.stats.peakBytes = std::max(c.stats.peakBytes, c.stats.bytes);
    ++c.stats.rasters;
    return r;
}

void RasterCache::use(Raster& r) {
    Core& c = *core_;
    ++c.stats.hits;
    r.lastUse_ = c.frame;
    // An evicted raster has no position to move; splice keeps at_ valid for the others.
    if (r.at_ != c.lru.end() && r.at_ != c.lru.begin()) c.lru.splice(c.lru.begin(), c.lru, r.at_);
}

}  // namespace cz

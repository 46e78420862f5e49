// The one raster budget: least recently used rasters give way, never one in
// use this frame or a pinned one; a raster that dies gives its bytes back.
#include "engine/render/RasterCache.h"

#include <gtest/gtest.h>

#include "engine/render/cairo/CairoCanvas.h"

namespace cz {
namespace {

constexpr std::size_t kRaster = 10 * 10 * 4;  // bytes of one 10 x 10 raster

struct RasterCacheTest : ::testing::Test {
    CairoCanvas like{1, 1};
    RasterCache cache{3 * kRaster};
    std::unique_ptr<RasterCache::Raster> make(RasterCache::Kind kind = RasterCache::Kind::Kept) {
        return cache.make(like, 10, 10, kind);
    }
};

TEST_F(RasterCacheTest, TheLeastRecentlyUsedGiveWayWithinTheBudget) {
    cache.beginFrame(1);
    auto a = make(), b = make(), c = make();
    cache.beginFrame(2);
    cache.use(*a);  // b is now the one used longest ago
    auto d = make();
    ASSERT_TRUE(d);
    EXPECT_TRUE(a->canvas());
    EXPECT_FALSE(b->canvas()) << "freed to make room";
    EXPECT_TRUE(c->canvas());
    EXPECT_EQ(cache.stats().bytes, 3 * kRaster);
    EXPECT_EQ(cache.stats().evictions, 1u);
}

TEST_F(RasterCacheTest, NothingUsedThisFrameOrPinnedIsFreed) {
    cache.beginFrame(1);
    auto pinned = make(RasterCache::Kind::Pinned);
    cache.beginFrame(2);
    auto a = make(), b = make();
    EXPECT_FALSE(make()) << "everything else is in use this frame";
    EXPECT_TRUE(pinned->canvas());
    EXPECT_TRUE(a->canvas());
    cache.beginFrame(3);
    EXPECT_TRUE(make());
    EXPECT_TRUE(pinned->canvas());
}

TEST_F(RasterCacheTest, APoseTakesOnlyTheRoomOfRastersLongUnused) {
    cache.beginFrame(1);
    auto a = make(), b = make(), c = make();
    cache.beginFrame(2 + RasterCache::kStaleFrames / 2);
    cache.use(*b);
    cache.use(*c);
    EXPECT_FALSE(make(RasterCache::Kind::Speculative)) << "nothing is stale yet";
    cache.beginFrame(2 + RasterCache::kStaleFrames);
    auto pose = make(RasterCache::Kind::Speculative);
    ASSERT_TRUE(pose);
    EXPECT_FALSE(a->canvas()) << "unused since frame 1";
    EXPECT_TRUE(b->canvas());
}

TEST_F(RasterCacheTest, ARasterThatDiesGivesItsBytesBackEvenAfterTheCache) {
    auto a = make();
    a.reset();
    EXPECT_EQ(cache.stats().bytes, 0u);
    EXPECT_EQ(cache.stats().rasters, 0u);
    auto b = make();
    { RasterCache gone = std::move(cache); }
    b.reset();  // must not touch the cache that is gone
}

TEST_F(RasterCacheTest, ARasterLargerThanTheBudgetIsNotMade) {
    EXPECT_FALSE(cache.make(like, 100, 100));
    EXPECT_FALSE(cache.make(like, 0, 10));
}

}  // namespace
}  // namespace cz

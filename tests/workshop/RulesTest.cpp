// The workshop's rules that need no screen: the cut projection and passing
// test, the trail's gap filling, the scrap pool, slots and hold-back, the
// palette and its pages, the brush, the snapshot's frame, ChildrenMethod.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Shape.h"
#include "workshop/Brush.h"
#include "workshop/ChildrenMethod.h"
#include "workshop/CutSegment.h"
#include "workshop/Palette.h"
#include "workshop/Scraps.h"
#include "workshop/Slots.h"
#include "workshop/Snapshot.h"
#include "workshop/Trail.h"

namespace cz {
namespace {

// One row of the projection table: the three points that make the segment, the pointer, and the
// expected result. Where found is false, t is left at its default and is not compared.
struct ProjectionCase {
    const char* what;
    Point a, b, c, p;
    bool found;
    Point t;
};

TEST(CutSegmentTest, ProjectsThePointerFromTheCentreOntoTheSegment) {
    // First row traced: from (50, 100) towards (60, 0) the ray meets y = x / 2 at (400/7, 200/7).
    // The pointer is first clamped to the box around the segment: in the second row (150, 80)
    // becomes (100, 80), and in the last (300, -200) becomes (100, 0), from where the ray meets
    // the segment at (80, 40). A ray that is vertical after clamping gives no point, even where it
    // would cross the segment.
    const ProjectionCase cases[] = {
        {"ordinary segment", {0, 0}, {100, 50}, {50, 100}, {60, 0}, true, {400.0 / 7, 200.0 / 7}},
        {"vertical segment", {100, 0}, {100, 100}, {0, 50}, {150, 80}, true, {100, 80}},
        {"pointer on the vertical through the centre", {0, 0}, {100, 50}, {50, 100}, {50, 20}, false, {}},
        {"clamped onto the vertical through the centre", {0, 0}, {100, 0}, {0, 50}, {-30, 10}, false, {}},
        {"ray parallel to the segment", {0, 0}, {100, 100}, {-50, 50}, {0, 100}, false, {}},
        {"far beyond the end, clamped first", {0, 0}, {100, 50}, {50, 100}, {300, -200}, true, {80, 40}},
    };
    for (const auto& k : cases) {
        auto t = CutSegment(k.a, k.b, k.c).project(k.p);
        ASSERT_EQ(t.has_value(), k.found) << k.what;
        if (!t) continue;
        EXPECT_NEAR(t->x, k.t.x, 1e-9) << k.what;
        EXPECT_NEAR(t->y, k.t.y, 1e-9) << k.what;
    }
}

TEST(CutSegmentTest, PassesTheNextPotAlongTheMainAxisOrNearIt) {
    // The main axis is the one along which the segment is longer, and going beyond the end counts
    // in the segment's own direction, so leftwards past 0 means x below 0. Being near is the other
    // way to pass, and its limit is strict: (85, 0) is 15 from the end and passes, (80, 0) is
    // exactly 20 away and does not.
    struct Case {
        const char* what;
        Point a, b, t;
        bool passed;
    } cases[] = {
        {"flat: beyond in x", {0, 0}, {100, 50}, {130, 65}, true},
        {"flat: short in x", {0, 0}, {100, 50}, {70, 35}, false},
        {"flat, leftwards: beyond", {100, 50}, {0, 0}, {-30, -15}, true},
        {"flat: beyond in y only does not count", {0, 0}, {100, 50}, {60, 90}, false},
        {"steep: beyond in y", {0, 0}, {50, 100}, {65, 130}, true},
        {"steep: short in y", {0, 0}, {50, 100}, {35, 70}, false},
        {"steep, upwards: beyond", {0, 100}, {50, 0}, {65, -30}, true},
        {"steep: beyond in x only does not count", {0, 0}, {50, 100}, {90, 60}, false},
        {"vertical: beyond", {0, 0}, {0, 100}, {0, 125}, true},
        {"within 20", {0, 0}, {100, 0}, {85, 0}, true},
        {"20 away and short", {0, 0}, {100, 0}, {80, 0}, false},
    };
    for (const auto& k : cases) EXPECT_EQ(CutSegment(k.a, k.b, {}).passed(k.t), k.passed) << k.what;
    EXPECT_TRUE(std::isinf(CutSegment({0, 0}, {0, 10}, {}).kk()));
    EXPECT_TRUE(std::isnan(CutSegment({3, 4}, {3, 4}, {}).kk()));
}

TEST(TrailTest, FillsGapsWiderThanThirtyWithEvenlySpacedCircles) {
    // Without a previous point there is no gap to fill, so just the new circle comes back.
    EXPECT_EQ(Trail::circlesTo(std::nullopt, {5, 5}).size(), 1u);
    // A gap of exactly 30 is not filled: circles of radius 15 still touch at that distance.
    EXPECT_EQ(Trail::circlesTo(Point{0, 0}, {30, 0}).size(), 1u);

    auto circles = Trail::circlesTo(Point{0, 0}, {100, 0});
    ASSERT_EQ(circles.size(), 5u);  // the new point and ceil(100 / 30) = 4 back to the previous one
    EXPECT_EQ(circles.front(), (Point{100, 0}));
    // The list runs from the new point back to the previous one in equal steps, here 100 / 4 = 25,
    // so its last circle lies on the previous point again.
    for (size_t i = 1; i < circles.size(); ++i) EXPECT_NEAR(circles[i - 1].x - circles[i].x, 25, 1e-9);
    EXPECT_NEAR(circles.back().x, 0, 1e-9);

    Trail trail;
    trail.newMask();
    trail.add({0, 0});
    trail.add({0, 61});  // three filling circles
    EXPECT_EQ(trail.maskSp->graphics().paths().size(), 1u);
    // The first add draws one circle; the second draws its own and ceil(61 / 30) = 3 more.
    EXPECT_EQ(trail.maskSp->graphics().commandCount(), 5u * 6);  // five circles of six commands
    EXPECT_EQ(trail.preCircleP, (Point{0, 61}));
    Rect r = trail.maskSp->graphics().bounds();
    // The circles reach 15 beyond their centres, so centres from 0 to 61 give -15 to 76.
    EXPECT_NEAR(r.y, -15, 1e-6);
    EXPECT_NEAR(r.bottom(), 76, 1e-6);
    trail.newMask();  // a new line joins on to the previous one
    // The fresh mask is empty, but the last point (0, 61) was kept. The gap of 39 is therefore
    // filled, which gives more than the six commands of a single circle.
    trail.add({0, 100});
    EXPECT_GT(trail.maskSp->graphics().commandCount(), 6u);
}

TEST(ScrapsTest, PoolOfFiftyOneASecondLivingTwentyFrames) {
    int made = 0;
    Scraps scraps;
    scraps.make([&] {
        ++made;
        auto clip = std::make_shared<MovieClip>();
        return clip;
    });
    EXPECT_EQ(made, Scraps::POOL);
    EXPECT_EQ(scraps.prezhis.size(), 50u);
    auto first = scraps.prezhis.front();

    Container scene;
    SequenceRandom random({0.5, 0.5, 0.75});  // vy 17.5, vr 4.5, frame 1 + 1.5 -> 3 (rounded half up)
    // Sets the time the first scrap is counted from: at 1999 just 999 ms have passed, and at 2000
    // the full second allows a drop.
    scraps.restart(1000);
    scraps.drop(1999, scene, {10, 20}, random);
    EXPECT_TRUE(scraps.nowzhis.empty()) << "less than a second after the grip was pressed";
    scraps.drop(2000, scene, {10, 20}, random);
    ASSERT_EQ(scraps.nowzhis.size(), 1u);
    // Scraps are taken from the front of the idle list.
    EXPECT_EQ(scraps.nowzhis[0], first);
    EXPECT_EQ(scene.numChildren(), 1);
    EXPECT_EQ(first->y(), 20);
    EXPECT_EQ(first->props().number("vy"), 17.5);
    EXPECT_EQ(first->props().number("vr"), 4.5);
    scraps.drop(2999, scene, {0, 0}, random);
    EXPECT_EQ(scraps.nowzhis.size(), 1u) << "at most one a second";

    // Runs one fall short of the lifetime, so the scrap is still in the scene. Speed and turn stay
    // constant: 19 falls of 17.5 take y from 20 to 352.5.
    for (int f = 1; f < Scraps::LIFE; ++f) scraps.fall();
    EXPECT_EQ(scene.numChildren(), 1);
    EXPECT_NEAR(first->y(), 20 + 19 * 17.5, 1e-9);
    EXPECT_NEAR(first->rotation(), 19 * 4.5, 1e-9);
    // The twentieth fall takes the scrap out of the scene and puts it back at the end of the idle
    // list, so the pool is at 50 again and the others are used before it.
    scraps.fall();
    EXPECT_EQ(scene.numChildren(), 0);
    EXPECT_TRUE(scraps.nowzhis.empty());
    ASSERT_EQ(scraps.prezhis.size(), 50u);
    EXPECT_EQ(scraps.prezhis.back(), first) << "reused from the end of the idle list";

    // The refused drop at 2999 did not restart the second, so 3000 is allowed. This puts a falling
    // scrap in the scene for clear() to remove.
    scraps.drop(3000, scene, {0, 0}, random);
    scraps.clear();
    EXPECT_EQ(scene.numChildren(), 0);
    EXPECT_TRUE(scraps.prezhis.empty());
    EXPECT_TRUE(scraps.nowzhis.empty());
}

// Adds a new, empty clip of that name on top of the box and returns it, so the order of calls is
// the child order.
std::shared_ptr<MovieClip> named(Container& box, const std::string& name) {
    auto clip = std::make_shared<MovieClip>();
    clip->setName(name);
    box.addChild(clip);
    return clip;
}

TEST(SlotsTest, OpenSlotsOfTheGroupInChildOrder) {
    Container boxb;
    auto h1a = named(boxb, "h1a");
    auto h1b = named(boxb, "h1b");
    named(boxb, "hst");
    named(boxb, "dd");
    auto h1 = named(boxb, "h1");
    // The group is the second character of the name: h1a, h1b and h1 belong to 1, hst to s, and dd
    // to neither.
    auto found = Slots::find(boxb, '1');
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], h1a);
    EXPECT_EQ(found[2], h1);
    // A slot marked done is no longer open, which leaves two of the three.
    h1b->props().set("done", true);
    EXPECT_EQ(Slots::find(boxb, '1').size(), 2u);
    EXPECT_EQ(Slots::find(boxb, 's').size(), 1u);
    EXPECT_EQ(Slots::groupOf("b4"), '4');
    EXPECT_TRUE(Slots::mirrored("h1b"));
    EXPECT_FALSE(Slots::mirrored("h1a"));
    EXPECT_FALSE(Slots::mirrored("h4n"));
    EXPECT_FALSE(Slots::mirrored("h3"));
}

TEST(SlotsTest, TheSecondHalfIsHeldBack) {
    // Half the total, with a half rounded up: 5 gives 3 and 7 gives 4. A total of 1 is the
    // exception and gives 0, where rounding up would give 1.
    const int cases[][2] = {{5, 3}, {4, 2}, {3, 2}, {2, 1}, {1, 0}, {0, 0}, {7, 4}};
    for (auto [total, hide] : cases) EXPECT_EQ(Slots::firstHeldBack(total), hide) << total << " pieces";
}

TEST(PaletteTest, ButtonNumbersColoursAndPages) {
    // After the two letters comes one page digit, and the rest is the number: bt310 is number 10
    // on page 3. With nothing after the page digit, as in bt6, the number is 0. The prefix is not
    // looked at, so ab12 still gives 2, and isButton has to be asked to rule it out.
    const std::pair<const char*, int> names[] = {{"bt11", 1},   {"bt12", 2}, {"bt39", 9}, {"bt310", 10},
                                                 {"bt416", 16}, {"bt6", 0},  {"btx", 0},  {"ab12", 2}};
    for (auto [name, n] : names) EXPECT_EQ(Palette::buttonNumber(name), n) << name;
    EXPECT_TRUE(Palette::isButton("bt416"));
    EXPECT_FALSE(Palette::isButton("bt6"));
    EXPECT_FALSE(Palette::isButton("ab12"));
    EXPECT_FALSE(Palette::isButton("bt417"));

    const std::pair<int, std::uint32_t> colours[] = {
        {2, 0xFF5294}, {3, 0xD663D3}, {9, 0xFC5C15}, {12, 0xAE3AFE}, {16, 0xFFF0FB}};
    for (auto [n, rgb] : colours) EXPECT_EQ(Palette::colorOf(n), rgb) << n;

    // The value is multiplied by 4 and rounded: 0.124 gives 0.496 and so 0, 0.125 gives 0.5 and so
    // 1, 0.875 gives 3.5 and so 4. The first and last colours thus come up half as often as the
    // three between them.
    SequenceRandom random({0, 0.124, 0.125, 0.5, 0.874, 0.875});
    for (size_t expected : {0, 0, 1, 2, 3, 4}) EXPECT_EQ(Palette::rainbow(random), Palette::colors2[expected]);

    // One step beyond either end comes round to the other, so 0 is page 4 and 5 is page 1.
    EXPECT_EQ(Palette::wrap(0), 4);
    EXPECT_EQ(Palette::wrap(5), 1);
    EXPECT_EQ(Palette::wrap(3), 3);
    EXPECT_EQ(Palette::turnOf(20), 0);
    EXPECT_EQ(Palette::turnOf(21), 1);
    EXPECT_EQ(Palette::turnOf(-20), 0);
    EXPECT_EQ(Palette::turnOf(-21), -1);
}

TEST(BrushTest, RainbowChangesOnlyAfterMoreThan200ms) {
    SequenceRandom random({0.5});
    Brush brush;
    EXPECT_EQ(brush.mode, Brush::NONE);
    EXPECT_EQ(brush.color, 0xFF5294u);
    // Button 1 has no fixed colour; it starts the rainbow, and 0.5 picks entry 2 of its colours.
    brush.pick(1, random);
    EXPECT_EQ(brush.mode, Brush::RAINBOW);
    EXPECT_EQ(brush.color, Palette::colors2[2]);
    brush.startStroke(1000);
    // Exactly 200 ms after the start of the stroke is still too early. A change restarts the
    // count, so after the one at 1201 the next comes at 1402 and not at 1401.
    EXPECT_FALSE(brush.turn(1200, random));
    EXPECT_TRUE(brush.turn(1201, random));
    EXPECT_FALSE(brush.turn(1401, random));
    EXPECT_TRUE(brush.turn(1402, random));

    brush.pick(8, random);
    EXPECT_EQ(brush.mode, Brush::COLOR);
    EXPECT_EQ(brush.color, 0xE02526u);
    // A fixed colour does not turn, however much time has passed.
    EXPECT_FALSE(brush.turn(5000, random));
    brush.pickWhite();
    EXPECT_EQ(brush.mode, Brush::WHITE);
    EXPECT_EQ(brush.color, 0xFFFFFFu);
}

TEST(SnapshotTest, PictureOfTheBoundsCentredAtHalfSize) {
    // Width and height lose their fractions, while the shift keeps them and moves the top left
    // corner to the origin. Shown at half size, a picture 201 wide covers 100.5, so it is placed
    // at -50.25 to be centred; likewise 99 high gives -24.75.
    auto f = Snapshot::frameOf({-50.5, 10.2, 201.7, 99.9});
    EXPECT_EQ(f.width, 201);
    EXPECT_EQ(f.height, 99);
    EXPECT_EQ(f.shift, (Point{50.5, -10.2}));
    EXPECT_EQ(f.place, (Point{-50.25, -24.75}));
    // Empty bounds give a frame of width 0, not an error.
    auto empty = Snapshot::frameOf({});
    EXPECT_EQ(empty.width, 0);
}

TEST(ChildrenMethodTest, HidesDirectChildClipsOnly) {
    Container box;
    auto clip = named(box, "a");
    auto shape = std::make_shared<Shape>();
    box.addChild(shape);
    auto parent = named(box, "b");
    auto grandchild = named(*parent, "c");
    ChildrenMethod::visibleAllChildren(box, false);
    EXPECT_FALSE(clip->visible());
    EXPECT_TRUE(shape->visible());
    EXPECT_FALSE(parent->visible());
    // The grandchild's own flag is untouched, although it cannot be seen while its parent is
    // hidden.
    EXPECT_TRUE(grandchild->visible());
    // Hiding leaves the child order as it was.
    EXPECT_EQ(box.getChildIndex(parent.get()), 2);
}

}  // namespace
}  // namespace cz

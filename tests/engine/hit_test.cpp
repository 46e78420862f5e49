// Hit tests under transforms and masks, pointer targeting, bubbling and click
// pairing.
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestKit.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"

namespace cz::test {
namespace {

// Checks which object a stage point belongs to, and what the stage makes of the answer: plain hits
// under rotation, scale and masks, then the target of a pointer event, its way up through the
// parents, and the click that may follow. This helper and the next one build filled rectangles and
// named sprites, and Scene stacks them into one fixed layout for the targeting, bubbling and click
// tests. Those tests call the stage's pointer methods directly, so handlers run at once and no
// frame step is needed. Points are stage coordinates throughout.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// The face goes in as the first child, so children added later, such as the knob in the panel, lie
// above it. Without a face the sprite starts empty, as the cover does before it draws on itself.
std::shared_ptr<Sprite> named(const std::string& name, DisplayObjectPtr face = nullptr) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    if (face) s->addChild(face);
    return s;
}

TEST(HitTestPoint, RotatedAndScaledShapes) {
    struct Case {
        double rotation, sx, sy, px, py;
        bool box, shape;
    };
    // Turned by 45 degrees, the square reaches 50 * 1.414 = 70.7 from its centre along each axis.
    // (250, 250) is 50 away on both axes, so it is inside the box, but 50 + 50 exceeds 70.7 and
    // puts it outside the diamond; (260, 200) is 60 away on one axis and inside both. With scale 2
    // and a quarter turn the half sizes 100 by 50 become 50 by 100, so (200, 290) hits and (290,
    // 200) does not.
    const Case table[] = {
        {0, 1, 1, 260, 200, false, false},  {0, 1, 1, 240, 240, true, true},
        {45, 1, 1, 250, 250, true, false},  // inside the bounding box, outside the diamond
        {45, 1, 1, 260, 200, true, true},   {0, 2, 1, 290, 200, true, true},
        {0, 2, 1, 290, 260, false, false},  {90, 2, 1, 200, 290, true, true},  // scaled first, then turned
        {90, 2, 1, 290, 200, false, false},
    };
    Runtime rt;
    // Drawn around its own origin, so rotation and scale act about the centre, which stays at
    // (200, 200).
    auto s = box(-50, -50, 100, 100);
    rt.stage().addChild(s);
    s->setPosition(200, 200);
    for (const Case& c : table) {
        // One shape serves every row, so each pass sets all three properties; one left out would
        // carry over from the row before.
        s->setRotation(c.rotation);
        s->setScaleX(c.sx);
        s->setScaleY(c.sy);
        EXPECT_EQ(s->hitTestPoint(c.px, c.py, false), c.box)
            << "rotation " << c.rotation << " scale " << c.sx << "x" << c.sy << " at " << c.px << "," << c.py;
        EXPECT_EQ(s->hitTestPoint(c.px, c.py, true), c.shape)
            << "rotation " << c.rotation << " scale " << c.sx << "x" << c.sy << " at " << c.px << "," << c.py;
    }
}

TEST(HitTestPoint, ThroughNestedTransformsAndOnStrokes) {
    Runtime rt;
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(500, 500);
    outer->setRotation(90);
    outer->setScale(2);
    auto ring = std::make_shared<Shape>();
    ring->graphics().lineStyle(20, 0);
    ring->graphics().drawCircle(0, 0, 50);
    ring->setX(100);  // at stage (500, 700) after the turn and the doubling
    outer->addChild(ring);
    rt.stage().addChild(outer);
    // The local offset (100, 0) doubles to (200, 0), turns to (0, 200), and the parent's position
    // adds (500, 500). The comparison allows for rounding in the transform.
    Point origin = ring->localToGlobal({0, 0});
    EXPECT_NEAR(origin.x, 500, 1e-9);
    EXPECT_NEAR(origin.y, 700, 1e-9);
    EXPECT_FALSE(ring->hitTestPoint(500, 700, true)) << "an outline has no inside";
    EXPECT_TRUE(ring->hitTestPoint(500, 700, false));
    EXPECT_TRUE(ring->hitTestPoint(600, 700, true));  // on the line, radius 50 doubled
    EXPECT_TRUE(ring->hitTestPoint(500, 815, true));  // within half the doubled width
    EXPECT_FALSE(ring->hitTestPoint(500, 830, true));
}

// A fixed scene for pointer targeting:
//   floor (covers everything) | panel at 100,100: face 200x200, knob at 50,50: 50x50 |
//   cover: a sprite that draws its own graphics at 600..800
struct Scene {
    // Declared ahead of the sprites, so it is constructed before them and destroyed after them.
    Runtime rt;
    std::shared_ptr<Sprite> floor = named("floor", box(0, 0, 1000, 1000));
    std::shared_ptr<Sprite> panel = named("panel", box(0, 0, 200, 200));
    std::shared_ptr<Sprite> knob = named("knob", box(0, 0, 50, 50));
    std::shared_ptr<Sprite> cover = named("cover");
    Scene() {
        // Adding the two offsets puts the knob at 150 to 200 on both stage axes, within the
        // panel's 100 to 300. So (160, 160) is on the knob and (120, 120) is on the panel's face
        // alone.
        panel->setPosition(100, 100);
        knob->setPosition(50, 50);
        panel->addChild(knob);
        cover->graphics().beginFill(0);
        cover->graphics().drawRect(600, 600, 200, 200);
        // The order of adding is the stacking order: the floor must go first, or it would take the
        // hits meant for the others.
        for (auto& s : {floor, panel, cover}) rt.stage().addChild(s);
    }
    // The stage is recognised by its address, not by a name. Where nothing is hit the stage itself
    // is expected back, so the result is used without a null check.
    std::string targetAt(double x, double y) {
        auto t = rt.stage().hitTarget(x, y);
        return t.get() == &rt.stage() ? "stage" : t->name();
    }
};

TEST(PointerTarget, PicksTheTopmostEnabledObject) {
    struct Case {
        const char* what;
        // Left empty in rows that test the scene as built. Calling an empty std::function throws,
        // hence the check before the call.
        std::function<void(Scene&)> setup;
        double x, y;
        const char* want;
    };
    // The two switches differ in what they take away. At (160, 160), turning off the panel's
    // mouseChildren makes the panel answer for the knob, while turning off its mouseEnabled
    // removes only the panel's own claim and the knob still answers.
    const Case table[] = {
        {"a leaf stands for its parent", {}, 120, 120, "panel"},
        {"the deepest container wins", {}, 160, 160, "knob"},
        {"mouseChildren off takes its children's hits", [](Scene& s) { s.panel->setMouseChildren(false); }, 160, 160,
         "panel"},
        {"mouseEnabled off falls through to what lies below", [](Scene& s) { s.knob->setMouseEnabled(false); }, 160,
         160, "panel"},
        {"a disabled container's own art lets hits through", [](Scene& s) { s.panel->setMouseEnabled(false); }, 120,
         120, "floor"},
        {"a disabled container's children still take hits", [](Scene& s) { s.panel->setMouseEnabled(false); }, 160, 160,
         "knob"},
        {"hidden objects take nothing", [](Scene& s) { s.panel->setVisible(false); }, 160, 160, "floor"},
        {"a sprite's own graphics", {}, 700, 700, "cover"},
        {"a disabled sprite's own graphics", [](Scene& s) { s.cover->setMouseEnabled(false); }, 700, 700, "floor"},
        {"nothing there", {}, 2000, 2000, "stage"},
    };
    for (const Case& c : table) {
        // A new scene for each row, because the setups change flags that would otherwise leak into
        // the next row.
        Scene s;
        if (c.setup) c.setup(s);
        EXPECT_EQ(s.targetAt(c.x, c.y), c.want) << c.what;
    }
}

TEST(PointerTarget, MaskedObjectIsHitOnlyInsideItsMask) {
    Scene s;
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(0, 0, 40);
    mask->setPosition(150, 150);  // over the panel's face, away from the knob
    // Added last, so it lies above everything. The panel still answers beneath it, which shows
    // that a shape serving as a mask takes no hits: a leaf placed directly on the stage would
    // otherwise answer as the stage.
    s.rt.stage().addChild(mask);
    s.panel->setMask(mask);
    EXPECT_EQ(s.targetAt(120, 150), "panel");
    EXPECT_EQ(s.targetAt(290, 290), "floor") << "panel art outside its mask";
    EXPECT_EQ(s.targetAt(150, 105), "floor") << "inside the circle's box, outside the circle";
    // (170, 170) is about 7 from the new centre and on the knob, so the panel's mask admits hits
    // on its children as well as on its own face.
    mask->setPosition(175, 175);
    EXPECT_EQ(s.targetAt(170, 170), "knob");
    s.panel->setMask(nullptr);
    EXPECT_EQ(s.targetAt(290, 290), "panel");
}

TEST(PointerTarget, MaskFromTheLibrary) {
    Runtime rt;
    // The wall names its mask by the item name "hole", a circle of radius 50 around (100, 100).
    // (300, 300) is on the 400 by 400 wall but about 283 from that centre, so the mask alone
    // decides the outcome there.
    ASSERT_TRUE(load(rt, R"({ "symbols": {
      "window": { "items": [
        { "name": "hole", "shapes": [ { "circle": [0, 0, 50], "fill": "#000000" } ], "x": 100, "y": 100 },
        { "symbol": "wall", "name": "wall", "mask": "hole" } ] },
      "wall": { "shapes": [ { "rect": [0, 0, 400, 400], "fill": "#ffffff" } ] } } })"));
    auto w = onStage(rt, "window");
    auto wall = w->getChildByName("wall");
    ASSERT_TRUE(wall->mask());
    EXPECT_EQ(rt.stage().hitTarget(100, 100), wall);
    EXPECT_EQ(rt.stage().hitTarget(300, 300).get(), &rt.stage());
    // Shape-accurate tests agree with pointer targeting: only the masked part is there.
    EXPECT_TRUE(wall->hitTestPoint(100, 100, true));
    EXPECT_FALSE(wall->hitTestPoint(300, 300, true));
    EXPECT_TRUE(wall->hitTestPoint(300, 300, false)) << "the box test ignores the mask";
}

struct Heard {
    std::string node, target, currentTarget;
    double localX;
    // Compares localX exactly, which works here because the scene only shifts by whole numbers.
    bool operator==(const Heard&) const = default;
};
// Lets a failed comparison print the recorded calls in readable form.
std::ostream& operator<<(std::ostream& o, const Heard& h) {
    return o << h.node << "(target " << h.target << ", current " << h.currentTarget << ", localX " << h.localX << ")";
}

TEST(Bubbling, TargetCurrentTargetAndStops) {
    Scene s;
    std::vector<Heard> heard;
    // An event hands out plain dispatchers, so the cast finds out whether one has a name; null or
    // another kind of dispatcher gives "?".
    auto nameOf = [&](EventDispatcher* d) {
        if (d == &s.rt.stage()) return std::string("stage");
        auto* o = dynamic_cast<DisplayObject*>(d);
        return o ? o->name() : std::string("?");
    };
    // The listeners hold this by reference, so assigning it between presses changes what the
    // registered panel listener does.
    enum { None, Stop, StopNow } atPanel = None;
    auto hear = [&](const char* node) {
        // node is captured by value because the parameter of the outer lambda is gone by the time
        // the listener runs.
        return [&, node](Event& e) {
            auto& p = static_cast<PointerEvent&>(e);
            // localX follows the current target, not the target: stage x 175 is 75 in the panel at
            // 100, and 25 in the knob a further 50 along.
            heard.push_back({node, nameOf(e.target()), nameOf(e.currentTarget()), p.localX});
            if (std::string(node) == "panel" && atPanel == Stop) e.stopPropagation();
            if (std::string(node) == "panel" && atPanel == StopNow) e.stopImmediatePropagation();
        };
    };
    owned(*s.knob, s.knob->addEventListener(PointerEvent::DOWN, hear("knob")));
    owned(*s.panel, s.panel->addEventListener(PointerEvent::DOWN, hear("panel")));
    owned(*s.panel, s.panel->addEventListener(PointerEvent::DOWN, hear("panel again")));
    owned(*s.floor, s.rt.stage().addEventListener(PointerEvent::DOWN, hear("stage")));

    s.rt.stage().pointerDown(175, 160);
    // Ends the press so that the next one starts afresh. Nothing listens for the release, so it
    // adds no entry.
    s.rt.stage().pointerUp(175, 160);
    EXPECT_EQ(heard, (std::vector<Heard>{{"knob", "knob", "knob", 25},
                                         {"panel", "knob", "panel", 75},
                                         {"panel again", "knob", "panel", 75},
                                         {"stage", "knob", "stage", 175}}));
    heard.clear();
    atPanel = Stop;
    s.rt.stage().pointerDown(175, 160);
    s.rt.stage().pointerUp(175, 160);
    // Knob, panel and panel again: stopping propagation still lets the other listeners on the same
    // object run, and only the stage is cut off.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard.back().node, "panel again");
    heard.clear();
    atPanel = StopNow;
    s.rt.stage().pointerDown(175, 160);
    s.rt.stage().pointerUp(175, 160);
    // Knob and panel only: the immediate stop also skips the panel's second listener.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard.back().node, "panel");
}

TEST(Click, FollowsAReleaseOnTheObjectThatTookThePress) {
    Scene s;
    Log clicks;
    for (auto& o : {s.panel, s.knob, s.cover})
        owned(*o, o->addEventListener(PointerEvent::CLICK, [&clicks, name = o->name()](Event& e) {
            // Clicks bubble, so without this check a click on the knob would be logged by the
            // panel as well.
            if (e.currentTarget() == e.target()) clicks.push_back(name);
        }));
    int stageClicks = 0;
    owned(*s.floor, s.rt.stage().addEventListener(PointerEvent::CLICK, [&](Event&) { ++stageClicks; }));
    // The first point is the press, the last the release, and any between are moves, so two points
    // make a gesture without a move. At least one point is required, since front and back are
    // undefined on an empty vector.
    auto gesture = [&](std::vector<Point> moves) {
        clicks.clear();
        stageClicks = 0;
        s.rt.stage().pointerDown(moves.front().x, moves.front().y);
        for (size_t i = 1; i + 1 < moves.size(); ++i) s.rt.stage().pointerMove(moves[i].x, moves[i].y);
        s.rt.stage().pointerUp(moves.back().x, moves.back().y);
    };
    gesture({{120, 120}, {700, 700}});
    EXPECT_TRUE(clicks.empty()) << "press on the panel, release on the cover";
    EXPECT_EQ(stageClicks, 0);
    gesture({{160, 160}, {120, 120}});
    EXPECT_TRUE(clicks.empty()) << "press on the knob, release on its parent";
    // Only the objects under the press and the release count, so passing over the cover on the way
    // does not cancel the click.
    gesture({{120, 120}, {700, 700}, {130, 130}});
    EXPECT_EQ(clicks, (Log{"panel"})) << "moving away and back";
    EXPECT_EQ(stageClicks, 1);
    gesture({{700, 700}, {710, 710}});
    EXPECT_EQ(clicks, (Log{"cover"}));

    clicks.clear();
    s.rt.stage().pointerDown(160, 160);
    // The scene's own pointer keeps the knob alive, so this tests removal and not destruction. The
    // release then falls on the panel's face, which took no press and gets no click either.
    s.panel->removeChild(s.knob);
    s.rt.stage().pointerUp(160, 160);
    EXPECT_TRUE(clicks.empty()) << "the pressed object left the stage";
}

}  // namespace
}  // namespace cz::test

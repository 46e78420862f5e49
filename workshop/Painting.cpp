/*
 * Turns the glued animal into a colouring surface and runs one stroke at a time. start() gives
 * each paintable part its own shape and press listener; a press reaches paint(), which remembers
 * that part's shape in nowsp and listens on the stage until the release. Between the two, draw()
 * extends the line in that same shape, even when the pointer has left the part.
 */
#include "Painting.h"

#include "WorkshopScene.h"
#include "engine/host/Runtime.h"
#include "game/PointerIn.h"

namespace cz {

namespace {
constexpr const char* IS_FIRST = "isFirst";
}

Painting::Painting(WorkshopScene& scene, std::function<void()> next)
    : scene_(scene), next_(std::move(next)), panel_(scene, brush_, [this] { hintPicked(); }) {}

bool Painting::paintable(const DisplayObject& part) {
    auto* clip = dynamic_cast<const MovieClip*>(&part);
    return clip && clip->numChildren() > 1;
}

void Painting::start() {
    hint();
    MovieClip& boxb = scene_.boxb();
    scene_.tween(boxb, 1, {{Prop::scale, SHRINK}});
    MovieClip& cbox = *scene_.cbox;
    cbox.setVisible(true);
    // The resting place is read before the panel is pushed down, and the tween returns to it: a
    // panel at 100 starts at 700 and ends at 100.
    double y = cbox.y();
    cbox.setY(y + RISE);
    scene_.tween(cbox, 1, {{Prop::y, y}});

    tusebox = std::static_pointer_cast<MovieClip>(boxb.shared_from_this());
    scene_.boxa().setVisible(false);
    for (auto& child : tusebox->children()) {
        if (!paintable(*child)) continue;
        auto& part = static_cast<MovieClip&>(*child);
        auto sp = std::make_shared<Shape>();
        // Index 1 lies just above the part's bottom child; paintable() has already made sure that
        // more than one child is there.
        part.addChildAt(sp, 1);
        sp->setMask(part.getChildByName("maskMc"));
        part.props().set("sp", std::static_pointer_cast<DisplayObject>(sp));
        scene_.listen(part, PointerEvent::DOWN, [this, &part](Event& e) { paint(part, e); });
    }

    scene_.btnext->setVisible(true);
    scene_.listen(*scene_.btnext, PointerEvent::DOWN, [this] { next_(); });
    panel_.start();
}

void Painting::hint() {
    auto& game = scene_.game().props();
    // The flag is written only when the game clip has none, so a later visit finds the false
    // stored by paint().
    if (!game.has(IS_FIRST)) game.set(IS_FIRST, true);
    isFirst = game.flag(IS_FIRST);
    if (!isFirst) return;
    MovieClip& ts = *scene_.ts;
    ts.gotoAndStop(1);
    ts.setVisible(true);
    scene_.addChild(scene_.ts.ptr());
}

void Painting::hintPicked() {
    if (isFirst) scene_.ts->gotoAndStop(2);
}

void Painting::paint(MovieClip& part, const Event& e) {
    nowsp = part.props().objectAs<Shape>("sp");
    if (!nowsp) return;
    Point p = pointerIn(*nowsp, e);
    Graphics& g = nowsp->graphics();
    g.lineStyle(Brush::WIDTH, brush_.color);
    g.moveTo(p.x, p.y);
    g.lineTo(p.x, p.y);

    Stage& stage = Runtime::current()->stage();
    // Drops the listeners of a stroke whose release never came before new ones are made.
    endStroke();
    move_ = scene_.listen(stage, PointerEvent::MOVE, [this](Event& m) { draw(m); });
    up_ = scene_.listen(stage, PointerEvent::UP, [this] { endStroke(); });
    brush_.startStroke(Runtime::current()->clock().now());

    if (isFirst) {
        isFirst = false;
        scene_.game().props().set(IS_FIRST, false);
        scene_.ts->setVisible(false);
        scene_.ts->gotoAndStop(1);
    }
}

void Painting::draw(const Event& e) {
    Point p = pointerIn(*nowsp, e);
    Graphics& g = nowsp->graphics();
    g.lineTo(p.x, p.y);
    if (brush_.turn(Runtime::current()->clock().now(), Runtime::current()->random())) {
        // A new line style starts at the point just reached, so the next colour joins the last
        // without a gap.
        g.lineStyle(Brush::WIDTH, brush_.color);
        g.moveTo(p.x, p.y);
    }
}

void Painting::endStroke() {
    move_.disconnect();
    up_.disconnect();
}

}  // namespace cz

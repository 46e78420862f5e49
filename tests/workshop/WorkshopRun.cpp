#include "WorkshopRun.h"

#include <cmath>
#include <stdexcept>

#include "game/PartPath.h"
#include "workshop/Slots.h"

namespace cz::test {

WorkshopRun::WorkshopRun(int animal, int width, int height) : FittedGame(width, height) {
    root->props().set("doid", animal);
    reopen();
}

void WorkshopRun::reopen() {
    goTo("game1");
    goTo("game2");
    scene_ = game().getChild<WorkshopScene>("workshop");
    if (!scene_) throw std::runtime_error("no workshop at game2");
    ms(2000);  // the parts have flown in
}

MovieClip& WorkshopRun::part(int k) const { return requirePart<MovieClip>(scene().cutbox(), "c" + std::to_string(k)); }
MovieClip& WorkshopRun::piece(const std::string& name) const { return requirePart<MovieClip>(scene().boxa(), name); }
MovieClip& WorkshopRun::slot(const std::string& name) const { return requirePart<MovieClip>(scene().boxb(), name); }

Point WorkshopRun::centre(const DisplayObject& obj) {
    Rect b = obj.stageBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

void WorkshopRun::drag(Point from, Point to, int steps) {
    press(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        frames(1);
    }
    release(to);
}

void WorkshopRun::choose(int k) {
    tap(part(k));
    if (!until([&] { return scene().toolMc->visible(); }, 120)) throw std::runtime_error("no line to cut");
}

MovieClip& WorkshopRun::guide() const {
    const auto& aim = scene().cutting().cutAim();
    if (!aim) throw std::runtime_error("no part is being cut");
    for (auto& child : aim->children())
        if (child->visible() && child->name().size() > 1 && child->name()[0] == 'x')
            return static_cast<MovieClip&>(*child);
    throw std::runtime_error("no guide shown");
}

void WorkshopRun::cutLine(int from, int to, bool letGo) {
    MovieClip& line = guide();
    if (to < 0) to = line.numChildren() - 1;
    press(centre(*scene().cirMc));
    frames(1);
    Point last{};
    for (int pot = from; pot <= to; ++pot) {
        // A pixel short of the pot, as a finger coming along the line: exactly on
        // the vertical through the guide's origin, the pointer says no direction.
        Point before = origin(*line.getChildAt(pot - 1)), at = origin(*line.getChildAt(pot));
        double d = std::hypot(at.x - before.x, at.y - before.y);
        last = {at.x - (at.x - before.x) / d, at.y - (at.y - before.y) / d};
        move(last);
        frames(1);
    }
    if (letGo) release(last);
}

void WorkshopRun::cutPart(int k) {
    choose(k);
    size_t done = scene().cutting().finishPart().size();
    while (scene().cutting().finishPart().size() == done) {
        cutLine();
        if (!until([&] { return scene().toolMc->visible() || scene().cutting().finishPart().size() > done; }, 60))
            throw std::runtime_error("the line did not finish");
    }
    frames(35);  // the parts settle again
}

void WorkshopRun::toAssembly() {
    for (int k = 1; k <= scene().cutbox().numChildren(); ++k)
        if (!scene().cutting().finished(part(k))) cutPart(k);
    if (!until([&] { return !scene().maker().getChildByName("cutbox"); }, 120))
        throw std::runtime_error("the board did not change");
}

void WorkshopRun::toPainting() {
    MovieClip& boxa = scene().boxa();
    for (int round = 0; round < 2 * boxa.numChildren(); ++round) {
        for (auto& child : boxa.children()) {
            auto& p = static_cast<MovieClip&>(*child);
            if (!p.mouseEnabled() || p.scaleY() < 1) continue;
            auto open = Slots::find(scene().boxb(), Slots::groupOf(p.name()));
            if (open.empty()) continue;
            drag(centre(p), centre(*open.front()));
            frames(20);
        }
    }
    if (!until([&] { return scene().painting().tusebox != nullptr; }, 60))
        throw std::runtime_error("painting did not begin");
    frames(35);
}

}  // namespace cz::test

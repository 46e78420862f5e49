/*
 * Moves a fixed set of clips between an idle list and a falling list, creating none after make().
 * drop() takes from the front of the idle list and fall() returns to its back, so the scraps are
 * used in turn.
 */
#include "Scraps.h"

namespace cz {

void Scraps::make(const std::function<std::shared_ptr<MovieClip>()>& create) {
    prezhis.clear();
    nowzhis.clear();
    for (int i = 0; i < POOL; ++i) {
        auto zhi = create();
        // A failed creation ends the filling early; drop() copes with a short or empty pool.
        if (!zhi) return;
        zhi->stop();
        prezhis.push_back(std::move(zhi));
    }
}

void Scraps::drop(double now, Container& scene, Point at, Random& random) {
    if (now - ttime < EVERY_MS) return;
    // The time is taken even when no scrap is idle, so the next try also waits a full second.
    ttime = now;
    if (prezhis.empty()) return;
    auto zhi = prezhis.front();
    prezhis.erase(prezhis.begin());
    auto& props = zhi->props();
    props.set("age", 0);
    props.set("life", LIFE);
    props.set("vy", 15 + 5 * random.next());
    props.set("vr", 3 + 3 * random.next());
    nowzhis.push_back(zhi);
    zhi->setPosition(at.x, at.y);
    scene.addChild(zhi);
    zhi->gotoAndStop(random.roundedChoice(1, 2));
}

void Scraps::fall() {
    std::vector<std::shared_ptr<MovieClip>> still;
    for (auto& zhi : nowzhis) {
        auto& props = zhi->props();
        zhi->setY(zhi->y() + props.number("vy"));
        zhi->setRotation(zhi->rotation() + props.number("vr"));
        double age = props.number("age") + 1;
        props.set("age", age);
        // With a life of 20, the twentieth call still moves the scrap and then retires it.
        if (age >= props.number("life")) {
            if (auto* parent = zhi->parent()) parent->removeChild(zhi.get());
            prezhis.push_back(zhi);
        } else {
            still.push_back(zhi);
        }
    }
    nowzhis = std::move(still);
}

void Scraps::clear() {
    for (auto& zhi : nowzhis)
        if (auto* parent = zhi->parent()) parent->removeChild(zhi.get());
    nowzhis.clear();
    prezhis.clear();
}

}  // namespace cz

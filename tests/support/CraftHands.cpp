/*
 * Works the workshop through pointer events at stage points, running the game on between them with
 * the test's frame callback. Larger actions are made of smaller ones: cutting everything goes part
 * by part, and a part line by line. The stages follow each other, since gluing works on the pieces
 * and slots of the changed board and painting on the parts in the slots' box. Waits go through one
 * helper that throws after a limited number of frames.
 */
#include "CraftHands.h"

#include <cmath>
#include <stdexcept>

#include "game/GameRoot.h"
#include "game/PartPath.h"
#include "workshop/Slots.h"

namespace cz::test {

// Looked up afresh on each call, so no reference to an earlier workshop is kept. The first game
// clip on the stage decides.
WorkshopScene& CraftHands::scene() const {
    MovieClip* game = nullptr;
    for (auto& child : rt_.stage().children())
        if ((game = gameClip(*child))) break;
    auto scene = game ? game->getChild<WorkshopScene>("workshop") : nullptr;
    if (!scene) throw std::runtime_error("the game shows no workshop");
    return *scene;
}

void CraftHands::until(const std::function<bool()>& done, int maxFrames, const char* what) {
    // A condition that already holds costs no frame, and one that comes true in the last frame
    // still counts. It is asked again after success, so asking must not change it.
    for (int i = 0; i < maxFrames && !done(); ++i) frames_(1);
    if (!done()) throw std::runtime_error(std::string("in the workshop: ") + what);
}

void CraftHands::tap(Point p) {
    press(p);
    frames_(1);
    release(p);
}

void CraftHands::drag(Point from, Point to, int steps) {
    press(from);
    frames_(1);
    for (int i = 1; i <= steps; ++i) {
        // With six steps the fraction runs from 1/6 to 6/6, so the last move reaches the target
        // before the release.
        move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        frames_(1);
    }
    release(to);
}

void CraftHands::choose(int k) {
    tap(centre(requirePart<MovieClip>(scene().cutbox(), "c" + std::to_string(k))));
    until([&] { return scene().toolMc->visible(); }, 120, "no line to cut");
}

MovieClip& CraftHands::guide() const {
    const auto& aim = scene().cutting().cutAim();
    if (!aim) throw std::runtime_error("no part is being cut");
    // Takes the first visible child whose name is an x with something after it; a bare "x" is
    // passed over. The cast relies on such children being movie clips.
    for (auto& child : aim->children())
        if (child->visible() && child->name().size() > 1 && child->name()[0] == 'x')
            return static_cast<MovieClip&>(*child);
    throw std::runtime_error("no guide shown");
}

void CraftHands::cutLine(int from, int to, bool letGo) {
    MovieClip& line = guide();
    if (to < 0) to = line.numChildren() - 1;
    press(centre(*scene().cirMc));
    frames_(1);
    Point last{};
    // Each step looks back at the pot before it, so the first index must be at least 1.
    for (int pot = from; pot <= to; ++pot) {
        // A pixel short of the pot, as a finger coming along the line: exactly on
        // the vertical through the guide's origin, the pointer says no direction.
        Point before = origin(*line.getChildAt(pot - 1)), at = origin(*line.getChildAt(pot));
        // Dividing by the distance gives a step of one pixel: between pots at (0, 0) and (10, 0)
        // the pointer goes to (9, 0). Neighbouring pots must not share a position, or this divides
        // by zero.
        double d = std::hypot(at.x - before.x, at.y - before.y);
        last = {at.x - (at.x - before.x) / d, at.y - (at.y - before.y) / d};
        move(last);
        frames_(1);
    }
    // Without the release the pointer stays down at the last point, and the caller has to end the
    // press.
    if (letGo) release(last);
}

void CraftHands::cutPart(int k) {
    choose(k);
    const Cutting& cutting = scene().cutting();
    // A part has an unknown number of lines, so lines are cut until the list of finished parts
    // grows.
    size_t done = cutting.finishPart().size();
    while (cutting.finishPart().size() == done) {
        cutLine();
        // After a line, either the tool returns for the next one or the part is finished; waiting
        // for the tool alone would fail on the last line.
        until([&] { return scene().toolMc->visible() || cutting.finishPart().size() > done; }, 60,
              "the line did not finish");
    }
    frames_(35);  // the parts settle again
}

void CraftHands::cutAll() {
    // Parts are named from c1. Finished ones are skipped, so this can follow a test that has cut
    // some itself.
    for (int k = 1; k <= scene().cutbox().numChildren(); ++k)
        if (!scene().cutting().finished(requirePart<MovieClip>(scene().cutbox(), "c" + std::to_string(k)))) cutPart(k);
    until([&] { return !scene().maker().getChildByName("cutbox"); }, 120, "the board did not change");
}

void CraftHands::glueAll() {
    MovieClip& boxa = scene().boxa();
    // One pass can leave out pieces that are held back or have no open slot yet, so passes repeat.
    // The limit keeps a piece that never fits from looping forever.
    for (int round = 0; round < 2 * boxa.numChildren() && !scene().painting().tusebox; ++round) {
        for (auto& child : boxa.children()) {
            auto& piece = static_cast<MovieClip&>(*child);
            if (!piece.mouseEnabled() || piece.scaleY() < 1) continue;  // glued, or held back
            auto open = Slots::find(scene().boxb(), Slots::groupOf(piece.name()));
            if (open.empty()) continue;
            drag(centre(piece), centre(*open.front()));
            frames_(20);
        }
        // With the last piece glued, painting begins some frames later; waiting here lets the
        // outer loop see it and stop.
        if (scene().assembly().count() == scene().assembly().total())
            until([&] { return scene().painting().tusebox != nullptr; }, 60, "painting did not begin");
    }
    if (!scene().painting().tusebox) throw std::runtime_error("in the workshop: pieces are left");
    frames_(35);
}

void CraftHands::paintAll() {
    for (auto& part : scene().boxb().children()) {
        // Parts without a shape under "sp" cannot be painted and are passed over.
        auto sp = part->props().objectAs<Shape>("sp");
        if (!sp) continue;
        // From inside the part's outline, which no other part covers
        // everywhere, across it and out past its edge in waves, a frame for
        // each of many short moves, as a child scrubs the brush about.
        Rect b = requirePart<MovieClip>(*part, "maskMc").stageBounds();
        Point at{b.x + b.width * 0.3, b.y + b.height * 0.5};
        press(at);
        frames_(1);
        const int moves = 30;
        for (int i = 1; i <= moves; ++i) {
            double t = double(i) / moves;
            // Across, the stroke runs from 0.3 to 1.2 of the width, past the right edge. Down, it
            // makes two full waves between 0.15 and 0.85 of the height.
            at = {b.x + b.width * (0.3 + 0.9 * t), b.y + b.height * (0.5 + 0.35 * std::sin(t * 4 * M_PI))};
            move(at);
            frames_(1);
        }
        release(at);
        frames_(2);
    }
}

}  // namespace cz::test

// The game at the workshop for one animal, with hands that do what a child
// does there: choose a part and cut each of its lines by moving the pointer
// through the line's pots, drag a piece onto a slot, stroke a part with the
// brush, press a colour. Points are stage pixels.
#pragma once

#include <string>

#include "tests/support/GameRun.h"
#include "workshop/WorkshopScene.h"

namespace cz::test {

class WorkshopRun : public FittedGame {
public:
    explicit WorkshopRun(int animal, int width = 1080, int height = 1920);
    // The workshop built afresh, as a later visit in the same run.
    void reopen();

    WorkshopScene& scene() const { return *scene_; }
    MovieClip& part(int k) const;
    MovieClip& piece(const std::string& name) const;
    MovieClip& slot(const std::string& name) const;

    static Point origin(const DisplayObject& obj) { return obj.localToGlobal({0, 0}); }
    static Point centre(const DisplayObject& obj);
    void press(Point p) { rt->stage().pointerDown(p.x, p.y); }
    void move(Point p) { rt->stage().pointerMove(p.x, p.y); }
    void release(Point p) { rt->stage().pointerUp(p.x, p.y); }
    // Press, then a frame for each step on the straight way to `to`, release there.
    void drag(Point from, Point to, int steps = 6);

    // Presses part K and waits until its first line can be cut.
    void choose(int k);
    // Presses the grip and moves through the pots of the line being cut, from
    // pot `from` to pot `to` (-1: the last), then releases unless told not to.
    void cutLine(int from = 2, int to = -1, bool letGo = true);
    // Cuts every line of part K; returns when the part is finished.
    void cutPart(int k);
    // Every part cut, the board changed and set up for gluing.
    void toAssembly();
    // Every piece glued onto its slot, and painting begun.
    void toPainting();
    MovieClip& guide() const;  // of the line being cut

    std::shared_ptr<WorkshopScene> scene_;  // kept past the scene's end
};

}  // namespace cz::test

// What a child does in the workshop, for tests that go through it: choose a
// part and cut each of its lines by moving the pointer along the line's pots,
// drag each piece onto a slot of its group, stroke each part with the brush.
// Points are stage pixels; `frames` runs the game on by that many frames (the
// test's own frame loop, which may draw and check each one).
#pragma once

#include <functional>

#include "Drive.h"
#include "engine/host/Runtime.h"
#include "workshop/WorkshopScene.h"

namespace cz::test {

class CraftHands {
public:
    CraftHands(Runtime& rt, std::function<void(int)> frames) : rt_(rt), frames_(std::move(frames)) {}

    // The workshop the game clip shows now.
    WorkshopScene& scene() const;

    static Point origin(const DisplayObject& obj) { return obj.localToGlobal({0, 0}); }
    static Point centre(const DisplayObject& obj) { return stageCentre(obj); }
    void press(Point p) { rt_.stage().pointerDown(p.x, p.y); }
    void move(Point p) { rt_.stage().pointerMove(p.x, p.y); }
    void release(Point p) { rt_.stage().pointerUp(p.x, p.y); }
    void tap(Point p);
    // Press, then a frame for each step on the straight way to `to`, release there.
    void drag(Point from, Point to, int steps = 6);

    // Presses part K and waits until its first line can be cut.
    void choose(int k);
    // The guide of the line being cut.
    MovieClip& guide() const;
    // Presses the grip and moves along the line being cut, from pot `from` to
    // pot `to` (-1: the last), then releases unless told not to.
    void cutLine(int from = 2, int to = -1, bool letGo = true);
    // Every line of part K cut; returns once the parts have settled again.
    void cutPart(int k);
    // Every part cut, the board changed and set up for gluing.
    void cutAll();
    // Every piece glued onto an open slot of its group, and painting begun.
    void glueAll();
    // A stroke of many moves on every part that can be painted, out past its edge.
    void paintAll();

private:
    void until(const std::function<bool()>& done, int maxFrames, const char* what);

    Runtime& rt_;
    std::function<void(int)> frames_;
};

}  // namespace cz::test

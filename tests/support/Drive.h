// Driving a runtime under test: frames, virtual time, waiting for a condition
// and taps at the centre of an object.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/host/Runtime.h"

namespace cz::test {

void runFrames(Runtime& rt, int n);
// Frames until the clock has moved on by `ms`.
void runMs(Runtime& rt, double ms);
// Frames until `done` holds (checked before each frame), at most `maxFrames` of them.
::testing::AssertionResult runUntil(Runtime& rt, const std::function<bool()>& done, int maxFrames = 3000);
// The centre of the object's stage bounds, in stage pixels.
Point stageCentre(const DisplayObject& obj);
// A press and a release at the object's stage centre, delivered at once.
void tapOn(Runtime& rt, const DisplayObject& obj);

}  // namespace cz::test

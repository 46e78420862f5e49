// The way back from a play scene, as a child takes it: the back button tapped
// twice (the second tap while the veil closes), then the carousel shown and
// five seconds on it. Holds when the scene left nothing live behind and no
// popup came up over the carousel.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "GameRun.h"

namespace cz::test {

::testing::AssertionResult backToCarousel(GameRun& run, const std::shared_ptr<DisplayObject>& scene);

}  // namespace cz::test

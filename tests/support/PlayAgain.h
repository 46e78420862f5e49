// The popup's play-again button, as a child takes it after a win: once the
// popup has bounced in, a tap on it, and the veil's change run until the popup
// has gone and the game clip shows its scene again.
#pragma once

#include <gtest/gtest.h>

#include "GameRun.h"

namespace cz::test {

// Holds when the game clip shows a new clip of the same scene as before.
::testing::AssertionResult playAgain(GameRun& run);

}  // namespace cz::test

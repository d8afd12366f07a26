#pragma once
// The old name of the scene fixture with scripted steps (see tests/compat/README.md).
#include "game/support/SceneFixture.h"

namespace scenes2 {
using scene_test::SceneTest;
using scene_test::Step;
using scene_test::tapStep;
using scene_test::ticks;
}  // namespace scenes2

#pragma once
// The old name of the scene fixture (see tests/compat/README.md).
#include "game/support/SceneFixture.h"

namespace scenes1 {
using scene_test::SceneTest;
}  // namespace scenes1

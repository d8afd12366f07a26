#pragma once
// The old name of the runtime fixture (see tests/compat/README.md).
#include "support/RuntimeFixture.h"

namespace testing_rt {
using testsupport::RuntimeTest;
using testsupport::testOptions;
}  // namespace testing_rt

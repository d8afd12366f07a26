#pragma once
// A test whose texts are measured and drawn with the installed fonts.
#include "runtime/Render.h"

namespace testsupport {

// `fonts`: whether any font is installed (without one, texts are estimated and not drawn).
template <class Base> class WithFonts : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        fonts = rt::Renderer::initFonts();
    }
    void TearDown() override {
        if (fonts) rt::Renderer::shutdownFonts();
        Base::TearDown();
    }
    bool fonts = false;
};

}  // namespace testsupport

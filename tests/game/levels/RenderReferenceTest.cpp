// The software renderer against reference images it drew before its rasteriser was rewritten:
// the benchmark stage, text, masks, alpha and bitmaps, and real scenes.
//   CATGAME_WRITE_RENDER_REFERENCES=1 game_tests --gtest_filter='RenderReference*'
// writes the references anew (only when the renderer is meant to change what it draws).
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <string>

#include "game/support/SceneFixture.h"
#include "runtime/RenderRaster.h"
#include "support/RenderStages.h"

namespace {

const std::string REF_DIR = std::string(CATGAME_TEST_DIR) + "/data/render/";

// The tolerance: a channel may be off by at most MAX_STEP levels, and at most one pixel
// in MAX_SHARE_DIVISOR may differ at all.
constexpr int MAX_STEP = 2;
constexpr int MAX_SHARE_DIVISOR = 200;

struct Diff {
    int differing = 0, worst = 0;
    bool sized = true;
};

Diff compare(const rt::BitmapData& got, const std::string& file) {
    Diff d;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        d.sized = false;
        return d;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s || s->w != got.width() || s->h != got.height()) {
        d.sized = false;
    } else {
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const rt::Color*>(static_cast<const char*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                rt::Color a = row[x], b = got.pixel(x, y);
                if (a == b) continue;
                ++d.differing;
                for (int shift = 0; shift < 32; shift += 8)
                    d.worst = std::max(d.worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                         static_cast<int>((b >> shift) & 0xFF)));
            }
        }
    }
    if (s) SDL_FreeSurface(s);
    return d;
}

class RenderReferenceTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(rt::Renderer::initFonts()) << "no fonts";
    }
    void check(const std::string& name, rt::Color background = 0xFF000000) {
        rt::BitmapData out(rt::Stage::WIDTH, rt::Stage::HEIGHT);
        rt::Renderer::render(rt().stage(), out, background);
        const std::string file = REF_DIR + name + ".png";
        if (const char* w = std::getenv("CATGAME_WRITE_RENDER_REFERENCES"); w && *w) {
            std::string why;
            ASSERT_TRUE(out.savePng(file, &why)) << why;
            return;
        }
        Diff d = compare(out, file);
        ASSERT_TRUE(d.sized) << name << ": no reference image of the stage's size at " << file;
        EXPECT_LE(d.worst, MAX_STEP) << name << ": " << d.differing << " pixels differ";
        EXPECT_LE(d.differing, out.width() * out.height() / MAX_SHARE_DIVISOR) << name;
    }
};

// Drawn straight by each width of kernel, then recorded and replayed once still.
TEST_F(RenderReferenceTest, BusyStageStillAndMoved) {
    for (bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "SSE2 kernels" : "widest kernels");
        rt::render::keepToSse2(narrow);
        rt().stage().removeChildren();
        render_stages::buildBusyStage(rt().stage());
        check("busy");
        render_stages::moveBusyStage(rt().stage(), 7);
        for (int still = 0; still < 3; ++still) check("busy-moved");
    }
    rt::render::keepToSse2(false);
}

TEST_F(RenderReferenceTest, TextMasksAlphaAndBitmapsOverClearPixels) {
    render_stages::buildFeatureStage(rt().stage());
    check("features", 0x00000000);
}

TEST_F(RenderReferenceTest, StageScaledAtTheRoot) {
    render_stages::buildFeatureStage(rt().stage());
    rt().stage().scaleX = rt().stage().scaleY = 0.5;
    check("features-half");
}

TEST_F(RenderReferenceTest, RealScenes) {
    for (const char* id : {"Level48", "Level1", "Level26", "Level38", "Tutorial_02"}) {
        SCOPED_TRACE(id);
        rt().random().script({0.5});
        ASSERT_TRUE(show(id));
        frames(3);
        check(std::string("scene-") + id);
    }
}

}  // namespace

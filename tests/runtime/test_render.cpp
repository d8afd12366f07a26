#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Render.h"
#include "runtime/RenderCache.h"
#include "runtime/RenderRaster.h"
#include "runtime/RenderText.h"
#include "runtime/RenderWindow.h"
#include "runtime/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

using rt::BitmapData;
using rt::Color;

int red(Color c) { return (c >> 16) & 0xFF; }
int green(Color c) { return (c >> 8) & 0xFF; }
int blue(Color c) { return c & 0xFF; }
int alphaOf(Color c) { return c >> 24; }

// The fill is ARGB: its top byte becomes the fill's opacity, so 0xFE336699 is drawn at 254/255. A
// colour written without that byte would come out fully transparent.
std::shared_ptr<rt::Shape> rectShape(double x, double y, double w, double h, Color fill) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(fill & 0xFFFFFF, (fill >> 24) / 255.0);
    s->graphics().drawRect(x, y, w, h);
    s->x = 0;
    return s;
}

// Pixels darker than mid grey inside a rectangle of the bitmap.
int darkPixels(const BitmapData& b, int x0, int y0, int x1, int y1) {
    // The limits are clamped to the bitmap, so a caller may name a rectangle that runs past its
    // edges. Green alone stands for brightness, which is enough for black ink on white.
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(b.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(b.width(), x1); ++x)
            if (green(b.pixel(x, y)) < 128) ++n;
    return n;
}

class RenderTest : public testsupport::RuntimeTest {
protected:
    // Each call starts from a new bitmap, so two renders in one test cannot affect each other
    // through their pixels.
    BitmapData renderStage(Color bg = 0xFFFFFFFF) {
        BitmapData out(rt::Stage::WIDTH, rt::Stage::HEIGHT);
        rt::Renderer::render(rt().stage(), out, bg);
        return out;
    }
};

TEST_F(RenderTest, PlacesScalesAndMultipliesAlphaDownTheTree) {
    auto holder = std::make_shared<rt::Sprite>();
    holder->x = 10;
    holder->y = 20;
    holder->scaleX = 2;
    holder->alpha = 0.5;
    auto box = rectShape(0, 0, 10, 10, 0xFFFF0000);
    box->alpha = 0.5;
    holder->addChild(box);
    auto hidden = rectShape(0, 0, 10, 10, 0xFF0000FF);
    hidden->x = 100;
    hidden->visible = false;
    holder->addChild(hidden);
    rt().stage().addChild(holder);

    BitmapData out = renderStage();
    // Red at 0.25 over white.
    Color in = out.pixel(15, 25);
    EXPECT_EQ(red(in), 255);
    EXPECT_NEAR(green(in), 191, 2);
    EXPECT_NEAR(blue(in), 191, 2);
    EXPECT_EQ(out.pixel(29, 29), in);           // scaled to 20 wide
    EXPECT_EQ(out.pixel(30, 25), 0xFFFFFFFFu);  // just right of it
    EXPECT_EQ(out.pixel(15, 30), 0xFFFFFFFFu);  // just below it
    EXPECT_EQ(out.pixel(9, 25), 0xFFFFFFFFu);
    // The hidden child at x 10 + 2 * 100 draws nothing.
    for (int x = 205; x < 235; ++x) EXPECT_EQ(out.pixel(x, 25), 0xFFFFFFFFu);
}

TEST_F(RenderTest, RotationAndAntialiasedEdges) {
    auto bar = rectShape(0, 0, 40, 10, 0xFF000000);
    bar->x = 100;
    bar->y = 100;
    bar->rotation = 90;  // now covers x 90..100, y 100..140
    rt().stage().addChild(bar);
    // At x 300 the shape ends at 310.5. Column 309 is fully covered and column 310 half, which
    // blends black and white to about 128.
    auto half = rectShape(0, 0, 10.5, 10, 0xFF000000);
    half->x = 300;
    half->y = 300;
    rt().stage().addChild(half);

    BitmapData out = renderStage();
    EXPECT_EQ(out.pixel(95, 120), 0xFF000000u);
    EXPECT_EQ(out.pixel(105, 105), 0xFFFFFFFFu);
    EXPECT_EQ(out.pixel(95, 99), 0xFFFFFFFFu);
    // A half-covered column is mid grey.
    EXPECT_NEAR(green(out.pixel(310, 305)), 128, 3);
    EXPECT_EQ(out.pixel(309, 305), 0xFF000000u);
}

// Coverage kept from one frame to the next never outlives a change of the shape, its
// place, its colour or the clip.
TEST_F(RenderTest, ShapesChangedInPlaceAreDrawnAnew) {
    auto s = rectShape(0, 0, 20, 20, 0xFFFF0000);
    s->x = 10;
    rt().stage().addChild(s);
    EXPECT_EQ(renderStage().pixel(15, 5), 0xFFFF0000u);
    EXPECT_EQ(renderStage().pixel(15, 5), 0xFFFF0000u);  // drawn again unchanged

    s->graphics().clear();  // the new item takes the old one's place in memory
    s->graphics().beginFill(0x0000FF);
    // The new rectangle spans 40..60 in the shape, which is 50..70 on the stage. The old red at x
    // 15 must be gone and blue must show at x 55.
    s->graphics().drawRect(40, 0, 20, 20);
    BitmapData moved = renderStage();
    EXPECT_EQ(moved.pixel(15, 5), 0xFFFFFFFFu);
    EXPECT_EQ(moved.pixel(55, 5), 0xFF0000FFu);

    // A move by a single pixel takes the left edge from 50 to 51. Coverage kept from the previous
    // frame would still paint column 50.
    s->x = 11;
    BitmapData shifted = renderStage();
    EXPECT_EQ(shifted.pixel(50, 5), 0xFFFFFFFFu);
    EXPECT_EQ(shifted.pixel(51, 5), 0xFF0000FFu);

    // The mask spans x 0..60 and y 0..10, while the shape now spans 51..71 and 0..20. The point
    // (55, 5) lies in both, and (55, 15) lies in the shape but below the mask.
    auto mask = rectShape(0, 0, 60, 10, 0xFF000000);
    rt().stage().addChild(mask);
    s->setMask(mask);
    BitmapData clipped = renderStage();
    EXPECT_EQ(clipped.pixel(55, 5), 0xFF0000FFu);
    EXPECT_EQ(clipped.pixel(55, 15), 0xFFFFFFFFu);
    // Changed three frames running, then still: the same pixels each frame.
    for (int frame = 0; frame < 3; ++frame) {
        BitmapData still = renderStage();
        EXPECT_EQ(still.pixel(55, 5), 0xFF0000FFu) << frame;
        EXPECT_EQ(still.pixel(55, 15), 0xFFFFFFFFu) << frame;
        EXPECT_EQ(still.pixel(50, 5), 0xFFFFFFFFu) << frame;
    }
}

// What the renderer keeps of the coverage it drew: painted straight when first seen,
// recorded when seen again unchanged, replayed after; dropped once its object leaves the
// stage or is gone; and, of what was not drawn, no more than its bound in bytes.
TEST_F(RenderTest, KeptCoverageFollowsWhatIsOnTheStage) {
    using rt::render::CoverageCache;
    CoverageCache cache;
    const rt::Matrix m{};
    const rt::render::Clip clip{0, 0, 800, 480};
    CoverageCache::Slot* slot = nullptr;
    auto shape = rectShape(0, 0, 20, 20, 0xFFFF0000);
    auto gone = rectShape(0, 0, 30, 30, 0xFF00FF00);
    rt().stage().addChild(shape);
    rt().stage().addChild(gone);
    const auto& item = shape->graphics().items().front();
    std::vector<CoverageCache::Use> uses;
    for (int frame = 0; frame < 3; ++frame) {
        uses.push_back(cache.lookup(item, CoverageCache::FILL, *shape, m, clip, slot));
        cache.lookup(gone->graphics().items().front(), CoverageCache::FILL, *gone, m, clip, slot);
        cache.endFrame();
    }
    EXPECT_EQ(uses,
              (std::vector<CoverageCache::Use>{CoverageCache::DIRECT, CoverageCache::RECORD, CoverageCache::REPLAY}));
    EXPECT_EQ(cache.size(), 2u);
    gone.reset();  // removed from the stage and destroyed
    rt().stage().removeChildren();
    rt().stage().addChild(shape);
    cache.endFrame();
    EXPECT_EQ(cache.size(), 1u) << "the coverage of a destroyed object was kept";
    rt().stage().removeChildren();  // off the stage, still alive
    cache.endFrame();
    EXPECT_EQ(cache.size(), 0u) << "the coverage of an object off the stage was kept";

    // Sixteen shapes on the stage, each with a megabyte of coverage, then none drawn.
    std::vector<std::shared_ptr<rt::Shape>> shapes;
    const std::vector<float> row(1 << 18, 0.5f);
    for (int i = 0; i < 16; ++i) {
        shapes.push_back(rectShape(i, 0, 10, 10, 0xFF0000FF));
        rt().stage().addChild(shapes.back());
        cache.lookup(shapes.back()->graphics().items().front(), CoverageCache::FILL, *shapes.back(), m, clip, slot);
        slot->record.span(nullptr, 0, 0, static_cast<int>(row.size()), row.data());
        cache.endFrame();
    }
    const size_t last = row.size() * sizeof(float);
    EXPECT_LE(cache.bytes(), CoverageCache::MAX_KEPT_BYTES + 2 * last);
    EXPECT_GE(cache.bytes(), CoverageCache::MAX_KEPT_BYTES / 2) << "more was dropped than the bound asks";
    cache.endFrame();
    EXPECT_LE(cache.bytes(), CoverageCache::MAX_KEPT_BYTES);
}

TEST_F(RenderTest, MaskClipsAndIsNotDrawn) {
    auto holder = std::make_shared<rt::Sprite>();
    holder->x = 50;
    holder->addChild(rectShape(0, 0, 100, 100, 0xFF00FF00));
    auto mask = rectShape(70, 0, 30, 40, 0xFFFF0000);
    rt().stage().addChild(holder);
    rt().stage().addChild(mask);
    holder->setMask(mask);

    BitmapData out = renderStage();
    EXPECT_EQ(out.pixel(60, 10), 0xFFFFFFFFu);  // masked out, and the mask is not drawn
    EXPECT_EQ(out.pixel(30, 10), 0xFFFFFFFFu);
    EXPECT_EQ(out.pixel(75, 10), 0xFF00FF00u);   // inside both
    EXPECT_EQ(out.pixel(75, 45), 0xFFFFFFFFu);   // below the mask
    EXPECT_EQ(out.pixel(105, 10), 0xFFFFFFFFu);  // right of the mask
}

TEST_F(RenderTest, ShapesOfEachKind) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    g.beginFill(0x000000);
    g.drawEllipse(0, 0, 100, 60);
    g.drawRoundRect(200, 0, 100, 60, 20);
    // An L: concave, its notch stays empty.
    g.drawPolygon({{400, 0}, {460, 0}, {460, 20}, {420, 20}, {420, 60}, {400, 60}});
    g.endFill();
    g.lineStyle(4, 0x000000);
    g.drawRect(600, 0, 100, 60);  // outline only
    g.lineStyle(0, 0);
    g.beginFill(0x000000, 0.0);  // fully transparent fill: nothing
    g.drawRect(0, 200, 50, 50);
    rt().stage().addChild(s);

    BitmapData out = renderStage();
    struct Case {
        int x, y;
        bool dark;
        const char* what;
    } cases[] = {
        {50, 30, true, "ellipse centre"},
        {3, 3, false, "ellipse corner"},
        {250, 30, true, "round rect centre"},
        {201, 1, false, "round rect corner"},
        {210, 30, true, "round rect side"},
        {410, 50, true, "L stem"},
        {450, 10, true, "L arm"},
        {445, 45, false, "L notch"},
        {600, 30, true, "outline left edge"},
        {650, 1, true, "outline top edge"},
        {650, 30, false, "outline inside"},
        {25, 225, false, "transparent fill"},
    };
    for (const Case& c : cases) EXPECT_EQ(green(out.pixel(c.x, c.y)) < 128, c.dark) << c.what;
}

TEST_F(RenderTest, BitmapsScaleAndBitmapFillsRepeat) {
    // A 2 x 2 checkerboard: red on the diagonal, blue elsewhere. Any swap of rows, columns or
    // offset changes the pixels read below.
    auto tile = std::make_shared<BitmapData>(2, 2, 0xFF0000FF);
    tile->setPixel(0, 0, 0xFFFF0000);
    tile->setPixel(1, 1, 0xFFFF0000);

    auto bmp = std::make_shared<rt::Bitmap>(tile);
    // Without smoothing each source pixel becomes a solid cell when enlarged, so exact colours can
    // be compared. Smoothing could mix neighbours.
    bmp->smoothing = false;
    bmp->x = 10;
    bmp->y = 10;
    bmp->scaleX = bmp->scaleY = 10;  // 20 x 20, four 10 x 10 cells
    rt().stage().addChild(bmp);

    auto filled = std::make_shared<rt::Shape>();
    filled->graphics().beginBitmapFill(tile);
    // Six pixels wide and two high, so the tile must repeat three times across. Red falls on even
    // columns in the first row and on odd ones in the second.
    filled->graphics().drawRect(0, 0, 6, 2);
    filled->x = 100;
    filled->y = 100;
    rt().stage().addChild(filled);

    // An empty bitmap fills nothing and does not fail.
    auto empty = std::make_shared<rt::Shape>();
    // A bitmap of no size has nothing to repeat, and a tile lookup based on its width would have
    // to divide by zero.
    empty->graphics().beginBitmapFill(std::make_shared<BitmapData>(0, 0));
    empty->graphics().drawRect(0, 0, 50, 50);
    empty->y = 200;
    rt().stage().addChild(empty);

    BitmapData out = renderStage();
    EXPECT_EQ(out.pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(out.pixel(25, 15), 0xFF0000FFu);
    EXPECT_EQ(out.pixel(25, 25), 0xFFFF0000u);
    EXPECT_EQ(out.pixel(30, 30), 0xFFFFFFFFu);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(out.pixel(100 + x, 100), x % 2 == 0 ? 0xFFFF0000u : 0xFF0000FFu) << x;
        EXPECT_EQ(out.pixel(100 + x, 101), x % 2 == 1 ? 0xFFFF0000u : 0xFF0000FFu) << x;
    }
    EXPECT_EQ(out.pixel(106, 100), 0xFFFFFFFFu);
    EXPECT_EQ(out.pixel(25, 225), 0xFFFFFFFFu);
}

TEST_F(RenderTest, StageCaptureIsTheWholeStageOverWhatWasThere) {
    auto holder = std::make_shared<rt::Sprite>();
    holder->alpha = 0.5;
    holder->addChild(rectShape(0, 0, 800, 480, 0xFFFF0000));
    rt().stage().addChild(holder);

    BitmapData shot(rt::Stage::WIDTH, rt::Stage::HEIGHT);
    // Unlike Renderer::render, draw has no backdrop: it composites the stage over the pixels the
    // bitmap already holds, here transparent ones.
    shot.draw(rt().stage());
    EXPECT_EQ(shot.width(), 800);
    EXPECT_EQ(shot.height(), 480);
    // Half-transparent red over transparent stays half-transparent red.
    Color c = shot.pixel(799, 479);
    EXPECT_NEAR(alphaOf(c), 128, 1);
    // The stored colour is not multiplied by its alpha, so red reads 255 and not 128 at half
    // opacity.
    EXPECT_EQ(red(c), 255);
    EXPECT_EQ(green(c), 0);

    // Drawing again composites over the first capture.
    shot.draw(rt().stage());
    // The second layer covers half of what the first let through: 0.5 + 0.5 * 0.5 = 0.75, and 0.75
    // * 255 is about 191.
    EXPECT_NEAR(alphaOf(shot.pixel(0, 0)), 191, 1);
}

// A render leaves nothing of what the bitmap held, whether or not its first shape covers
// every pixel opaquely (and so makes the clear needless).
TEST_F(RenderTest, NothingOfWhatWasThereShowsThroughTheBackdrop) {
    struct Case {
        const char* what;
        double x, y, w, h;
        Color fill;
        double alpha, rotation;
    };
    const Case cases[] = {
        {"every pixel", 0, 0, 800, 480, 0xFF336699, 1, 0},
        {"past every side", -10, -10, 820, 500, 0xFF336699, 1, 0},
        {"half of the last column", 0, 0, 799.5, 480, 0xFF336699, 1, 0},
        {"all but the top row", 0, 1, 800, 480, 0xFF336699, 1, 0},
        {"a see-through colour", 0, 0, 800, 480, 0xFE336699, 1, 0},
        {"a see-through shape", 0, 0, 800, 480, 0xFF336699, 0.99, 0},
        {"turned", 0, 0, 800, 480, 0xFF336699, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt().stage().removeChildren();
        auto back = rectShape(c.x, c.y, c.w, c.h, c.fill);
        back->alpha = c.alpha;
        back->rotation = c.rotation;
        rt().stage().addChild(back);
        BitmapData first(rt::Stage::WIDTH, rt::Stage::HEIGHT, 0xFF00FF00),
            second(rt::Stage::WIDTH, rt::Stage::HEIGHT, 0xFFFF0000);
        rt::Renderer::render(rt().stage(), first, 0xFFFFFFFF);
        rt::Renderer::render(rt().stage(), second, 0xFFFFFFFF);
        EXPECT_TRUE(first.pixels() == second.pixels());
        EXPECT_EQ(first.pixel(799, 0), renderStage().pixel(799, 0));
    }
}

TEST_F(RenderTest, SavePngWritesAReadableImage) {
    BitmapData b(3, 2, 0xFF102030);
    b.setPixel(2, 1, 0x80FF0000);
    auto dir = std::filesystem::path(rt().options().saveDir);
    std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(b.savePng(path, &error)) << error;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 3);
    EXPECT_EQ(argb->h, 2);
    auto at = [&](int x, int y) {
        return reinterpret_cast<const Color*>(static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch)[x];
    };
    EXPECT_EQ(at(0, 0), 0xFF102030u);
    EXPECT_EQ(at(2, 1), 0x80FF0000u);
    SDL_FreeSurface(argb);

    // A stage-sized image, written in bands: every pixel as it was.
    BitmapData big(rt::Stage::WIDTH, rt::Stage::HEIGHT);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, static_cast<Color>(x * 2654435761u ^ y * 40503u) | (y % 7 ? 0xFF000000u : 0u));
    ASSERT_TRUE(big.savePng(path, &error)) << error;
    loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    ASSERT_EQ(argb->w, big.width());
    ASSERT_EQ(argb->h, big.height());
    int differ = 0;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x) differ += at(x, y) != big.pixel(x, y);
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(argb);

    EXPECT_FALSE(b.savePng((dir / "no-such-dir" / "x.png").string(), &error));
    EXPECT_NE(error.find("no-such-dir"), std::string::npos) << error;
    EXPECT_FALSE(BitmapData(0, 0).savePng((dir / "empty.png").string(), &error));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST_F(RenderTest, OddInputDrawsNothingAndDoesNotFail) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(0x000000);
    s->graphics().drawRect(-1e300, 240, 2e300, 1e300);  // all of the lower half
    s->graphics().drawPolygon({{0, 0}, {1, 1}});
    s->graphics().drawPolygon({});
    s->graphics().drawEllipse(10, 10, -20, 0);
    auto nan = rectShape(0, 0, 10, 10, 0xFF000000);
    nan->x = std::nan("");
    rt().stage().addChild(s);
    rt().stage().addChild(nan);
    auto flat = rectShape(0, 0, 10, 10, 0xFF000000);
    flat->scaleX = 0;
    rt().stage().addChild(flat);
    auto murky = rectShape(0, 0, 10, 10, 0xFF000000);
    murky->alpha = std::nan("");
    rt().stage().addChild(murky);
    BitmapData out = renderStage();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            ASSERT_EQ(out.pixel(x, y), y < 240 ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
    BitmapData none(0, 0);
    rt::Renderer::render(rt().stage(), none);
    none.draw(rt().stage());
    BitmapData negative(-5, 10);
    EXPECT_TRUE(negative.empty());
}

// The fills over opaque pixels go through kernels of their own, wider where the processor
// has them: those and the SSE2 ones composite the same pixels as the paint's own span does
// (through a record of the coverage), for each kind of path, opacity and every row's end.
TEST(RenderKernels, EachWidthDrawsThePixelsOfThePaint) {
    using namespace rt::render;
    std::vector<Path> paths;
    for (int k = 0; k < 12; ++k) {
        double turn = k * 0.37, cs = std::cos(turn), sn = std::sin(turn);
        rt::Matrix m{cs, sn, -sn, cs, 40.3 + k * 61.7, 60.1 + (k % 3) * 130.4};
        Path p;
        switch (k % 4) {
        case 0: p.add(rectContour(0, 0, 41 + k, 29)); break;
        case 1: p = ringStroke(ShapeKind::ELLIPSE, 0, 0, 50, 44, 0, 2, 1); break;
        case 2: p.add(ellipseContour(-20, -20, 40 + k, 40, 1)); break;
        default: p = polygonStroke({{0, 0}, {40, 10}, {20, 20}, {40, 40}, {0, 30}}, 2, 1); break;
        }
        p.transform(m);
        paths.push_back(std::move(p));
    }
    Path star;  // crosses itself: windings of two under even-odd
    star.add({{400, 300}, {430, 390}, {355, 335}, {445, 335}, {370, 390}});
    paths.push_back(star);
    for (int k = 0; k < 9; ++k) {  // cut by the bitmap's edges, its last pixels included, at each alignment
        Path cut;
        cut.add(ellipseContour(k == 0 ? -30 : 740.3 + k, 400.6, 120, 120, 1));
        paths.push_back(cut);
    }
    // On the whole bitmap, and within a clip that cuts shapes short of the bitmap's edges.
    struct Case {
        Clip clip;
        double alpha;
    };
    const Clip all{0, 0, 800, 480}, part{0, 0, 517, 333};
    for (const auto& [clip, alpha] :
         {Case{all, 0.9}, Case{all, 1.0}, Case{all, 0.37}, Case{part, 0.9}, Case{part, 1.0}}) {
        BitmapData viaRecord(800, 480, 0xFF334455);
        BitmapData wide(800, 480, 0xFF334455);
        BitmapData narrow(800, 480, 0xFF334455);
        Rasterizer raster;
        for (size_t i = 0; i < paths.size(); ++i) {
            SolidPaint paint(0xFF000000u | static_cast<Color>(0x2040F0u * (i + 1)), alpha, true);
            SpanRecord rec;
            raster.fill(paths[i], clip, viaRecord, rec);
            rec.replay(viaRecord, paint);
            raster.fill(paths[i], clip, wide, paint);
            keepToSse2(true);
            raster.fill(paths[i], clip, narrow, paint);
            keepToSse2(false);
        }
        int wideOff = 0, narrowOff = 0;
        for (size_t k = 0; k < viaRecord.pixels().size(); ++k) {
            wideOff += wide.pixels()[k] != viaRecord.pixels()[k];
            narrowOff += narrow.pixels()[k] != viaRecord.pixels()[k];
        }
        EXPECT_EQ(wideOff, 0) << "alpha " << alpha << ", clip to " << clip.x1;
        EXPECT_EQ(narrowOff, 0) << "alpha " << alpha << ", clip to " << clip.x1;
        if (clip.x1 < 800) continue;
        EXPECT_NE(wide.pixel(400, 312), 0xFF334455u) << "a point of the star";
        EXPECT_EQ(wide.pixel(400, 350), 0xFF334455u) << "the star's middle, covered twice";
    }
}

// ---- text -----------------------------------------------------------------------------

class TextRenderTest : public RenderTest {
protected:
    // A skip raised here keeps the test body from running, but TearDown still runs, so
    // shutdownFonts must cope with fonts that did not load.
    void SetUp() override {
        RenderTest::SetUp();
        if (!rt::Renderer::initFonts()) GTEST_SKIP() << "no fonts installed";
    }
    // Later tests of this process measure with the estimate again.
    void TearDown() override {
        rt::Renderer::shutdownFonts();
        RenderTest::TearDown();
    }
    // Gives a field of opaque black text, the ink that darkPixels counts, with its origin at the
    // corner of the stage unless the test moves it.
    std::shared_ptr<rt::TextField> field(const std::string& text, double size, double w, double h) {
        auto tf = std::make_shared<rt::TextField>();
        tf->setText(text);
        tf->fontSize = size;
        tf->boxWidth = w;
        tf->boxHeight = h;
        tf->color = 0xFF000000;
        return tf;
    }
};

TEST_F(TextRenderTest, EachScriptDrawsWithItsOwnFace) {
    struct Case {
        const char* text;
        std::vector<std::string> faces;
    } cases[] = {
        {"Play", {"NotoSans"}},    {"Играть", {"NotoSans"}},    {"العب", {"NotoSansArabic"}},
        {"开始", {"NotoSansCJK"}}, {"プレイ", {"NotoSansCJK"}}, {"시작", {"NotoSansCJK"}},
    };
    for (const Case& c : cases) {
        rt().stage().removeChildren();
        auto tf = field(c.text, 32, 300, 50);
        tf->x = 100;
        tf->y = 100;
        rt().stage().addChild(tf);
        EXPECT_EQ(rt::render::text::facesOf(c.text), c.faces) << c.text;
        BitmapData out = renderStage();
        int dark = darkPixels(out, 100, 100, 400, 150);
        EXPECT_GT(dark, 60) << c.text;
        EXPECT_EQ(darkPixels(out, 0, 0, 800, 480), dark) << c.text << ": drawn outside its box";
        // The ink lies within the measured width, less only the side bearings.
        int left = 800, right = -1;
        for (int y = 100; y < 150; ++y)
            for (int x = 100; x < 400; ++x)
                if (green(out.pixel(x, y)) < 200) left = std::min(left, x), right = std::max(right, x);
        EXPECT_LE(right - left + 1, tf->textWidth() + 2) << c.text;
        EXPECT_GE(right - left + 1, tf->textWidth() * 0.8) << c.text;
        EXPECT_GE(left, 102) << c.text;
    }
}

// Each face is opened once, whatever the sizes it draws, and a family only when a text needs
// one of its glyphs (the CJK collection is 19 MB).
TEST_F(TextRenderTest, FacesOpenOnceAndOnlyWhenATextNeedsThem) {
    using rt::render::text::openedFaces;
    rt::Renderer::shutdownFonts();
    ASSERT_TRUE(rt::Renderer::initFonts());
    const std::vector<std::string> regular = {"NotoSans-Regular.ttf#0"};
    EXPECT_EQ(openedFaces(), regular);
    for (int px : {12, 18, 31, 18, 64}) {
        EXPECT_GT(rt::render::text::advance("Play the game", px, false), 0) << px;
        EXPECT_FALSE(rt::render::text::line("Find the cat!", px, false)->coverage.empty()) << px;
    }
    EXPECT_EQ(openedFaces(), regular) << "an English text opened more than the regular face";
    // The same line at a size drawn before, after others: as it was drawn the first time.
    const auto first = *rt::render::text::line("Sizes 18", 18, false);
    rt::render::text::line("Sizes 18", 40, false);
    rt::Renderer::shutdownFonts();
    ASSERT_TRUE(rt::Renderer::initFonts());
    rt::render::text::line("Sizes 18", 40, false);
    EXPECT_EQ(rt::render::text::line("Sizes 18", 18, false)->coverage, first.coverage);

    rt::render::text::line("Bold", 20, true);
    rt::render::text::line("开始", 20, false);
    auto opened = openedFaces();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "NotoSans-Bold.ttf#0"), 1);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "NotoSans-Regular.ttf#0"), 1);
    EXPECT_EQ(std::count_if(opened.begin(), opened.end(),
                            [](const std::string& f) { return f.rfind("NotoSansCJK-Regular.ttc#", 0) == 0; }),
              2)
        << "the collection's first face answers for its glyphs, its Chinese face draws them";
}

TEST_F(TextRenderTest, ArabicIsJoinedAndLaidOutRightToLeft) {
    // Joined letters take less room than the same letters alone.
    std::string word = "العب";
    double joined = rt::render::text::advance(word, 40, false);
    double apart = 0;
    for (const char* letter : {"ا", "ل", "ع", "ب"}) apart += rt::render::text::advance(letter, 40, false);
    EXPECT_LT(joined, apart);

    // Bidirectional lines: runs appear in visual order, left to right.
    EXPECT_EQ(rt::render::text::facesOf("العب Play"), (std::vector<std::string>{"NotoSans", "NotoSansArabic"}));
    EXPECT_EQ(rt::render::text::facesOf("Play العب"), (std::vector<std::string>{"NotoSans", "NotoSansArabic"}));
    EXPECT_EQ(rt::render::text::facesOf("العب Play 3"), (std::vector<std::string>{"NotoSans", "NotoSansArabic"}));
    EXPECT_EQ(rt::render::text::facesOf("Play 开始 العب"),
              (std::vector<std::string>{"NotoSans", "NotoSansCJK", "NotoSansArabic"}));

    // An Arabic line aligned right ends at the right of its box.
    auto tf = field("العب", 32, 300, 50);
    tf->align = rt::TextField::Align::RIGHT;
    rt().stage().addChild(tf);
    BitmapData out = renderStage();
    EXPECT_GT(darkPixels(out, 240, 0, 300, 50), 40);
    EXPECT_EQ(darkPixels(out, 0, 0, 200, 50), 0);
}

TEST_F(TextRenderTest, WrappingAgreesWithWhatIsDrawn) {
    auto tf = field("The quick brown fox jumps over the lazy dog and finds the cat under the bed", 22, 200, 200);
    tf->x = 50;
    tf->y = 50;
    rt().stage().addChild(tf);
    ASSERT_GT(tf->lines().size(), 2u);
    for (const auto& l : tf->lines())
        EXPECT_DOUBLE_EQ(l.width, rt::TextMetrics::get().width(l.text, tf->fittedFontSize(), false));
    BitmapData out = renderStage();
    EXPECT_GT(darkPixels(out, 50, 50, 250, 250), 200);
    EXPECT_EQ(darkPixels(out, 250, 0, 800, 480), 0) << "text drawn past the box it was wrapped for";

    // Centred lines of a "\n" text sit around the box's middle, one below the other.
    rt().stage().removeChildren();
    auto two = field("I\nI", 30, 200, 100);
    two->align = rt::TextField::Align::CENTER;
    rt().stage().addChild(two);
    out = renderStage();
    ASSERT_EQ(two->lines().size(), 2u);
    EXPECT_GT(darkPixels(out, 90, 0, 110, 38), 20);
    EXPECT_GT(darkPixels(out, 90, 38, 110, 76), 20);
    EXPECT_EQ(darkPixels(out, 0, 0, 85, 100) + darkPixels(out, 115, 0, 200, 100), 0);
}

TEST_F(TextRenderTest, ColourBoldAlphaAndScale) {
    auto plain = field("Cat", 30, 200, 50);
    auto bold = field("Cat", 30, 200, 50);
    bold->bold = true;
    bold->y = 100;
    auto faded = field("Cat", 30, 200, 50);
    faded->y = 200;
    faded->color = 0xFF0000;  // no alpha byte: opaque red
    faded->alpha = 0.5;
    auto big = field("Cat", 30, 200, 50);
    big->y = 300;
    big->scaleX = big->scaleY = 2;
    // The four fields are 100 pixels apart, so each can be counted in its own band. The enlarged
    // one gets a band of 100 pixels and twice the width.
    for (auto& f : {plain, bold, faded, big}) rt().stage().addChild(f);
    BitmapData out = renderStage();
    int plainInk = darkPixels(out, 0, 0, 200, 50);
    EXPECT_GT(darkPixels(out, 0, 100, 200, 150), plainInk);
    // Doubling both directions makes about four times the ink. Asking for more than three times
    // leaves room for edge pixels that fall on either side of the limit.
    EXPECT_GT(darkPixels(out, 0, 300, 400, 400), 3 * plainInk);
    // Faded red: red stays full, green and blue fall to about half.
    int seen = 0;
    for (int y = 200; y < 250; ++y)
        for (int x = 0; x < 200; ++x) {
            Color c = out.pixel(x, y);
            // Picks the fully covered pixels, where half red over white leaves green at about 128.
            // Edge pixels are lighter and are passed over, while a value below 120 would mean too
            // little fading.
            if (green(c) < 140) {
                ++seen;
                EXPECT_EQ(red(c), 255);
                EXPECT_GE(green(c), 120);
            }
        }
    // Without this count the loop above would also pass if no text had been drawn.
    EXPECT_GT(seen, 20);
}

TEST(RenderFonts, WithoutFontsTextFallsBackToTheEstimate) {
    // An earlier test may have left fonts loaded, and the estimate is only measured without them.
    rt::Renderer::shutdownFonts();
    double estimate = rt::TextMetrics::get().width("Play", 20, false);
    if (!rt::Renderer::initFonts()) GTEST_SKIP() << "no fonts installed";
    double measured = rt::TextMetrics::get().width("Play", 20, false);
    EXPECT_GT(measured, 0);
    EXPECT_NE(measured, estimate);
    rt::Renderer::shutdownFonts();
    // After the shutdown the estimate must return exactly, and the text functions must give zero
    // width and no coverage without failing. The last lines check that the fonts can be loaded a
    // second time.
    EXPECT_EQ(rt::TextMetrics::get().width("Play", 20, false), estimate);
    EXPECT_EQ(rt::render::text::advance("Play", 20, false), 0);
    EXPECT_TRUE(rt::render::text::line("Play", 20, false)->coverage.empty());
    EXPECT_TRUE(rt::Renderer::initFonts());
    rt::Renderer::shutdownFonts();
}

// ---- the window -----------------------------------------------------------------------

TEST(RenderWindow, LetterboxFitsTheStage) {
    struct Case {
        int w, h;
        double x, y, scale;
    } cases[] = {
        {800, 480, 0, 0, 1}, {1600, 960, 0, 0, 2},      {1600, 480, 400, 0, 1},         {400, 480, 0, 120, 0.5},
        {0, 0, 0, 0, 1},     {1920, 1080, 60, 0, 2.25}, {801, 600, 0, 59, 801.0 / 800},
    };
    for (const Case& c : cases) {
        auto v = rt::render::Letterbox::fit(c.w, c.h);
        EXPECT_DOUBLE_EQ(v.x, c.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.y, c.y) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    }
    auto v = rt::render::Letterbox::fit(1600, 480);
    rt::Point p = v.toStage(800, 240);
    EXPECT_DOUBLE_EQ(p.x, 400);
    EXPECT_DOUBLE_EQ(p.y, 240);
}

// A tap on the pixel that shows a stage point lands on that point, at every size and
// with drawable pixels finer than window units.
TEST(RenderWindow, TapsMapBackToTheStageExactly) {
    struct Case {
        int w, h;
        double ratio;  // drawable pixels per window unit
    } cases[] = {{800, 480, 1}, {1600, 960, 1}, {1920, 1080, 1}, {1366, 768, 1}, {1600, 960, 2}, {2880, 1800, 2}};
    const rt::Point points[] = {{0, 0}, {400, 240}, {799.5, 479.5}, {123.25, 77.75}};
    for (const Case& c : cases) {
        auto pixels = rt::render::Letterbox::fit(c.w, c.h);
        // The frame fits the area and sits on whole pixels.
        EXPECT_LE(pixels.x + pixels.frameWidth(), c.w);
        EXPECT_LE(pixels.y + pixels.frameHeight(), c.h);
        EXPECT_EQ(pixels.x, std::floor(pixels.x));
        // The frame is worked out in drawable pixels and then converted to window units, the units
        // in which the pointer position is given here. Fitting the window size separately could
        // round the bars differently and shift the taps.
        auto window = pixels.in(c.ratio);
        for (rt::Point p : points) {
            // Goes from the stage to the pixel and on to window units, the reverse of toStage. At
            // 1600 x 960 with ratio 2, the point (400, 240) is pixel (800, 480) and window
            // position (400, 240).
            double wx = (pixels.x + p.x * pixels.scale) / c.ratio, wy = (pixels.y + p.y * pixels.scale) / c.ratio;
            rt::Point back = window.toStage(wx, wy);
            EXPECT_NEAR(back.x, p.x, 1e-9) << c.w << "x" << c.h << " ratio " << c.ratio;
            EXPECT_NEAR(back.y, p.y, 1e-9) << c.w << "x" << c.h << " ratio " << c.ratio;
        }
    }
}

// Drawn at twice the size, a shape's edges stay one pixel sharp and text is set at the
// larger size, not enlarged.
TEST(RenderWindow, ScaledRenderIsSharp) {
    auto root = std::make_shared<rt::Sprite>();
    // The left edge at 10.5 would blur at normal size, but doubled it is 21, a whole pixel. The
    // right edge is 40.5 * 2 = 81, and top and bottom are 40 and 120, so each pair of pixels below
    // straddles a hard corner.
    root->addChild(rectShape(10.5, 20, 30, 40, 0xFFFFFFFF));
    BitmapData big(1600, 960);
    rt::Renderer::render(*root, big, 0xFF000000, 2);
    EXPECT_EQ(big.pixel(20, 39), 0xFF000000u);
    EXPECT_EQ(big.pixel(21, 40), 0xFFFFFFFFu);
    EXPECT_EQ(big.pixel(80, 119), 0xFFFFFFFFu);
    EXPECT_EQ(big.pixel(81, 120), 0xFF000000u);

    // The checks on the shape above have already run, so only the text part is lost where no fonts
    // are installed.
    if (!rt::Renderer::initFonts()) GTEST_SKIP() << "no fonts installed";
    auto text = std::make_shared<rt::TextField>();
    text->setText("Play");
    text->fontSize = 20;
    text->color = 0xFFFFFF;
    text->boxWidth = 200;
    text->boxHeight = 40;
    auto words = std::make_shared<rt::Sprite>();
    words->addChild(text);
    BitmapData one(800, 480), two(1600, 960);
    rt::Renderer::render(*words, one, 0xFF000000, 1);
    rt::Renderer::render(*words, two, 0xFF000000, 2);
    // Pixels neither background nor full ink: the edges. Set at twice the size the
    // outlines are twice as long, not wider; an enlarged 1x image would have about 4x.
    auto edges = [](const BitmapData& b) {
        int n = 0;
        for (Color c : b.pixels()) n += green(c) > 40 && green(c) < 215;
        return n;
    };
    auto ink = [](const BitmapData& b) {
        int n = 0;
        for (Color c : b.pixels()) n += green(c) >= 128;
        return n;
    };
    // Twice the size gives four times the area of ink. The tolerance of 20 percent allows for the
    // different share of edge pixels at the two sizes.
    EXPECT_NEAR(ink(two), 4.0 * ink(one), 0.2 * 4 * ink(one));
    EXPECT_LT(edges(two), 3.0 * edges(one));
    rt::Renderer::shutdownFonts();
}

// The fingerprint changes with each thing the renderer draws, and only with those.
class SceneSignatureTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        build();
    }
    // Makes a new tree each time it is called, so that one test can start several changes from the
    // same state.
    void build() {
        root = std::make_shared<rt::Sprite>();
        shape = rectShape(0, 0, 10, 10, 0xFF336699);
        root->addChild(shape);
        text = std::make_shared<rt::TextField>();
        text->setText("Hello");
        root->addChild(text);
        bitmap = std::make_shared<rt::Bitmap>(std::make_shared<BitmapData>(4, 4, 0xFFFF0000));
        root->addChild(bitmap);
        hidden = rectShape(0, 0, 5, 5, 0xFF000000);
        hidden->visible = false;
        root->addChild(hidden);
    }
    std::shared_ptr<rt::Sprite> root;
    std::shared_ptr<rt::Shape> shape, hidden;
    std::shared_ptr<rt::TextField> text;
    std::shared_ptr<rt::Bitmap> bitmap;
};

TEST_F(SceneSignatureTest, ChangesWithWhatShows) {
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"moved", [&] { shape->x += 0.25; }},
        {"scaled", [&] { shape->scaleY = 2; }},
        {"rotated", [&] { text->rotation = 3; }},
        {"faded", [&] { bitmap->alpha = 0.5; }},
        {"hidden", [&] { shape->visible = false; }},
        {"shown", [&] { hidden->visible = true; }},
        {"text", [&] { text->setText("Hellp"); }},
        {"text colour", [&] { text->color = 0xFF0000; }},
        {"text box", [&] { text->boxWidth = 300; }},
        {"drawn", [&] { shape->graphics().drawRect(20, 20, 5, 5); }},
        {"recoloured",
         [&] {
             shape->graphics().clear();
             shape->graphics().beginFill(0x336698);
             shape->graphics().drawRect(0, 0, 10, 10);
         }},
        {"new bitmap", [&] { bitmap->bitmapData = std::make_shared<BitmapData>(4, 4, 0xFFFF0000); }},
        {"added", [&] { root->addChild(rectShape(0, 0, 1, 1, 0xFF000000)); }},
        {"reordered", [&] { root->setChildIndex(shape.get(), 2); }},
        {"removed", [&] { root->removeChild(text.get()); }},
        {"masked", [&] { shape->setMask(rectShape(0, 0, 5, 5, 0xFF000000)); }},
    };
    for (const Case& c : cases) {
        build();
        std::uint64_t before = rt::render::sceneSignature(*root);
        EXPECT_EQ(rt::render::sceneSignature(*root), before) << "unchanged";
        c.change();
        EXPECT_NE(rt::render::sceneSignature(*root), before) << c.what;
    }
}

TEST_F(SceneSignatureTest, WhatDoesNotShowLeavesItAlone) {
    std::uint64_t before = rt::render::sceneSignature(*root);
    // A hidden object may move and gain drawings, a text may be set to what it already says, and a
    // name may change. None of this alters a pixel, so a redraw would be wasted.
    hidden->x = 50;
    hidden->graphics().drawRect(1, 1, 2, 2);
    text->setText("Hello");
    shape->name = "renamed";
    EXPECT_EQ(rt::render::sceneSignature(*root), before);
}

class WindowInputTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto btn = std::make_shared<rt::SimpleButton>();
        btn->graphics().beginFill(0x000000);
        btn->graphics().drawRect(0, 0, 100, 100);
        btn->name = "btn";
        // Mouse events of the button and focus events of the app go into one list, so a test sees
        // their order as well as any event too many.
        for (const char* type : {rt::Event::MOUSE_DOWN, rt::Event::MOUSE_UP, rt::Event::CLICK})
            btn->addEventListener(type, nullptr, this, [this](rt::Event& e) { seen.push_back(e.type()); });
        for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE})
            rt().app().addEventListener(type, nullptr, this, [this](rt::Event& e) { seen.push_back(e.type()); });
        rt().stage().addChild(btn);
        // A window twice as wide as the stage is tall: bars of 400 on each side.
        input.setView(rt::render::Letterbox::fit(1600, 480));
    }
    rt::render::WindowInput input;
    std::vector<std::string> seen;
};

TEST_F(WindowInputTest, PressAndReleaseOnAnObjectIsOneClick) {
    // With the bar of 400 taken off, x 450 is 50 on the stage and well inside the button's 0..100.
    // The small move before the release must not spoil the click.
    input.press(450, 50);
    input.move(455, 52);
    input.release(455, 52);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown", "mouseUp", "click"}));

    // On the bars beside the stage, nothing.
    seen.clear();
    // At x 100 the pointer is in the left bar, which spans 0..400. Moved to the nearest stage
    // point instead, it would have hit the button.
    input.press(100, 50);
    input.release(100, 50);
    EXPECT_TRUE(seen.empty());

    // Released off the object: no click.
    input.press(450, 50);
    // The window position (700, 300) is (300, 300) on the stage, outside the button, so the button
    // hears neither the release nor a click.
    input.release(700, 300);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown"}));
}

TEST_F(WindowInputTest, FocusBackAndClose) {
    input.focus(false);
    // A repeated loss of focus must not be announced twice.
    input.focus(false);
    input.focus(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_FALSE(rt().app().exitRequested());
    input.back();  // nothing cancels it: the default exits
    EXPECT_TRUE(rt().app().exitRequested());
}

TEST_F(WindowInputTest, CloseExits) {
    input.close();
    EXPECT_TRUE(rt().app().exitRequested());
}

// Sets environment variables for one scope.
class ScopedEnv {
public:
    // Remembers the old value before changing it, with an empty optional for a variable that was
    // not set. It is copied into a string because the pointer from getenv may not survive the next
    // setenv. A null value removes the variable.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // Undone in reverse, so that a name set twice ends with the value it had before the first
        // call.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(RenderTest, WindowWithoutADisplaySaysSo) {
    ScopedEnv env;
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    // SDL then falls back to a driver that shows nothing: that is no window either.
    env.set("SDL_VIDEODRIVER", nullptr);
    // Declared after env, so the window is destroyed first, while the changed environment is still
    // in place.
    rt::DesktopWindow window;
    std::string error;
    EXPECT_FALSE(window.open(&error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    window.run();  // not open: returns at once
}

TEST_F(RenderTest, WindowRunsOnRealTimeUntilTheAppExits) {
    ScopedEnv env;
    env.set("SDL_VIDEODRIVER", "dummy");
    rt::DesktopWindow window;
    std::string error;
    ASSERT_TRUE(window.open(&error)) << error;
    rt().stage().addChild(rectShape(0, 0, 100, 100, 0xFF00FF00));
    bool fired = false;
    rt::setTimeout(
        [&] {
            fired = true;
            rt().app().exit();
        },
        30);
    window.run();
    EXPECT_TRUE(fired);
    EXPECT_GE(rt().scheduler().now(), 30);
}

}  // namespace

// A frame of the desktop program: one tick of the clock and a software render of a busy
// stage; and a tap delivered down a deep path.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/Render.h"
#include "runtime/RenderWindow.h"
#include "runtime/Runtime.h"

namespace {

rt::RuntimeOptions benchOptions() {
    rt::RuntimeOptions o;
    o.loadArt = false;
    o.clockStart = 1'700'000'000'000;
    return o;
}

// 200 display objects: a backdrop and 19 groups of shapes, outlines, text and a clip.
void buildScene(rt::Stage& stage) {
    auto back = std::make_shared<rt::Shape>();
    back->graphics().beginFill(0x334455);
    back->graphics().drawRect(0, 0, rt::Stage::WIDTH, rt::Stage::HEIGHT);
    stage.addChild(back);
    int made = 1;
    for (int g = 0; made < 200; ++g) {
        auto group = rt::make<rt::MovieClip>();
        group->x = (g % 5) * 160 + 10;
        group->y = (g / 5) * 120 + 10;
        group->alpha = 0.9;
        stage.addChild(group);
        ++made;
        for (int i = 0; i < 9 && made < 200; ++i, ++made) {
            rt::Color colour = 0x102030u * static_cast<unsigned>(i + 1);
            if (i == 4) {
                auto tf = std::make_shared<rt::TextField>();
                tf->setText("Level " + std::to_string(g + 1));
                tf->fontSize = 18;
                tf->boxWidth = 140;
                tf->boxHeight = 24;
                tf->color = 0xFFFFFFFF;
                tf->y = 80;
                group->addChild(tf);
                continue;
            }
            auto s = std::make_shared<rt::Shape>();
            auto& gr = s->graphics();
            if (i % 3 == 1) gr.lineStyle(2, 0xFFFFFF);
            gr.beginFill(colour, i == 7 ? 0.5 : 1.0);
            switch (i % 4) {
                case 0: gr.drawRect(0, 0, 60, 40); break;
                case 1: gr.drawEllipse(0, 0, 50, 50); break;
                case 2: gr.drawRoundRect(0, 0, 70, 30, 8); break;
                default: gr.drawPolygon({{0, 0}, {40, 10}, {20, 20}, {40, 40}, {0, 30}}); break;
            }
            s->x = (i % 3) * 45;
            s->y = (i / 3) * 25;
            s->rotation = i * 7;
            group->addChild(s);
        }
    }
}

void BM_TickAndRender200(benchmark::State& state) {
    rt::Runtime runtime(benchOptions());
    rt::Renderer::initFonts();
    buildScene(runtime.stage());
    rt::BitmapData frame(rt::Stage::WIDTH, rt::Stage::HEIGHT);
    for (auto _ : state) {
        runtime.advance(1000 / rt::Scheduler::FRAME_RATE);
        rt::Renderer::render(runtime.stage(), frame);
        benchmark::DoNotOptimize(frame.pixels().data());
    }
}
BENCHMARK(BM_TickAndRender200)->Unit(benchmark::kMillisecond);

void BM_RenderOnly200(benchmark::State& state) {
    rt::Runtime runtime(benchOptions());
    rt::Renderer::initFonts();
    buildScene(runtime.stage());
    rt::BitmapData frame(rt::Stage::WIDTH, rt::Stage::HEIGHT);
    for (auto _ : state) {
        rt::Renderer::render(runtime.stage(), frame);
        benchmark::DoNotOptimize(frame.pixels().data());
    }
}
BENCHMARK(BM_RenderOnly200)->Unit(benchmark::kMillisecond);

// The window's draw at its own pixel size: 1600 x 960 for a window twice the stage's size.
void BM_RenderScaled200(benchmark::State& state) {
    rt::Runtime runtime(benchOptions());
    rt::Renderer::initFonts();
    buildScene(runtime.stage());
    double scale = static_cast<double>(state.range(0));
    rt::BitmapData frame(static_cast<int>(rt::Stage::WIDTH * scale), static_cast<int>(rt::Stage::HEIGHT * scale));
    for (auto _ : state) {
        rt::Renderer::render(runtime.stage(), frame, 0xFF000000, scale);
        benchmark::DoNotOptimize(frame.pixels().data());
    }
}
BENCHMARK(BM_RenderScaled200)->Arg(2)->Unit(benchmark::kMillisecond);

// The window's check on each tick whether anything shown changed.
void BM_SceneSignature200(benchmark::State& state) {
    rt::Runtime runtime(benchOptions());
    rt::Renderer::initFonts();
    buildScene(runtime.stage());
    for (auto _ : state) benchmark::DoNotOptimize(rt::render::sceneSignature(runtime.stage()));
}
BENCHMARK(BM_SceneSignature200)->Unit(benchmark::kMicrosecond);

void BM_TapTenDeep(benchmark::State& state) {
    rt::Runtime runtime(benchOptions());
    rt::DisplayObjectContainer* parent = &runtime.stage();
    int clicks = 0;
    for (int depth = 0; depth < 10; ++depth) {
        auto box = std::make_shared<rt::Sprite>();
        box->name = "level" + std::to_string(depth);
        box->x = 5;
        box->y = 5;
        box->graphics().beginFill(0x808080);
        box->graphics().drawRect(0, 0, 400 - depth * 30, 300 - depth * 20);
        box->addEventListener(rt::Event::CLICK, nullptr, box.get(), [&clicks](rt::Event&) { ++clicks; });
        parent = parent->add(box);
    }
    for (auto _ : state) runtime.tap(60, 60);
    if (clicks != static_cast<int>(state.iterations()) * 10) state.SkipWithError("the tap missed its path");
}
BENCHMARK(BM_TapTenDeep)->Unit(benchmark::kMicrosecond);

}  // namespace

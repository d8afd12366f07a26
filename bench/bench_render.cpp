// A frame of the desktop program: one tick of the clock and a software render of a busy
// stage (every shape moved each frame) and of the busiest scene, each against a plain loop
// that paints the same kind of pixels measured in the same run, built for the same
// instruction sets; a tap down a deep path; a dump of the busiest scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "HandFloor.h"
#include "runtime/Render.h"
#include "runtime/RenderWindow.h"
#include "runtime/Runtime.h"
#include "runtime/Script.h"
#include "support/RenderStages.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Times `frame` against the floor, frame by frame, and reports both and their ratio.
template <class Frame> void againstFloor(benchmark::State& state, HandFloor& floor, Frame&& frame) {
    double game = 0, plain = 0;
    int f = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        frame(f);
        double g = msSince(t0);
        t0 = Clock::now();
        floor.frame(f);
        plain += msSince(t0);
        game += g;
        ++f;
        state.SetIterationTime(g / 1000);
    }
    state.counters["floor_ms"] = plain / f;
    state.counters["x_floor"] = game / plain;
    state.counters["floor_avx2"] = HandFloor::avx2() ? 1 : 0;
}

void BM_TickAndRenderBusy(benchmark::State& state) {
    rt::Runtime runtime(bench::options());
    rt::Renderer::initFonts();
    render_stages::buildBusyStage(runtime.stage());
    auto counts = bench::countFills(runtime.stage());
    HandFloor floor(counts.shapes, counts.texts);
    rt::BitmapData frame(rt::Stage::WIDTH, rt::Stage::HEIGHT);
    againstFloor(state, floor, [&](int f) {
        render_stages::moveBusyStage(runtime.stage(), f);
        runtime.advance(1000 / rt::Scheduler::FRAME_RATE);
        rt::Renderer::render(runtime.stage(), frame);
        benchmark::DoNotOptimize(frame.pixels().data());
    });
    state.counters["fills"] = counts.fills;
}
BENCHMARK(BM_TickAndRenderBusy)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RenderOnlyBusyStill(benchmark::State& state) {
    rt::Runtime runtime(bench::options());
    rt::Renderer::initFonts();
    render_stages::buildBusyStage(runtime.stage());
    rt::BitmapData frame(rt::Stage::WIDTH, rt::Stage::HEIGHT);
    for (auto _ : state) {
        rt::Renderer::render(runtime.stage(), frame);
        benchmark::DoNotOptimize(frame.pixels().data());
    }
}
BENCHMARK(BM_RenderOnlyBusyStill)->Unit(benchmark::kMillisecond);

// The busiest scene stands still: past its first two frames every fill is replayed from kept
// coverage, so its ratio to a floor of moving rectangles says only that the cache works.
void BM_TickAndRenderLevel48(benchmark::State& state) {
    bench::SceneRuntime scene("Level48");
    auto counts = bench::countFills(scene.runtime->stage());
    HandFloor floor(counts.fills, counts.texts);
    rt::BitmapData frame(rt::Stage::WIDTH, rt::Stage::HEIGHT);
    againstFloor(state, floor, [&](int) {
        scene.runtime->advance(1000 / rt::Scheduler::FRAME_RATE);
        rt::Renderer::render(scene.runtime->stage(), frame);
        benchmark::DoNotOptimize(frame.pixels().data());
    });
    state.counters["fills"] = counts.fills;
    state.counters["visible"] = counts.visible;
}
BENCHMARK(BM_TickAndRenderLevel48)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DumpLevel48(benchmark::State& state) {
    bench::SceneRuntime scene("Level48");
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = rt::dumpText(scene.runtime->stage());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DumpLevel48)->Unit(benchmark::kMicrosecond);

// The same text through the JSON library's value, as the dump was first written.
void BM_DumpLevel48ThroughJsonValue(benchmark::State& state) {
    bench::SceneRuntime scene("Level48");
    for (auto _ : state) {
        std::string text = rt::dumpTree(scene.runtime->stage()).dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_DumpLevel48ThroughJsonValue)->Unit(benchmark::kMicrosecond);

// The window's draw of the busy stage at its own pixel size: 1600 x 960 for a window twice the stage's size.
void BM_RenderScaled200(benchmark::State& state) {
    rt::Runtime runtime(bench::options());
    rt::Renderer::initFonts();
    render_stages::buildBusyStage(runtime.stage());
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
    rt::Runtime runtime(bench::options());
    rt::Renderer::initFonts();
    render_stages::buildBusyStage(runtime.stage());
    for (auto _ : state) benchmark::DoNotOptimize(rt::render::sceneSignature(runtime.stage()));
}
BENCHMARK(BM_SceneSignature200)->Unit(benchmark::kMicrosecond);

void BM_TapTenDeep(benchmark::State& state) {
    rt::Runtime runtime(bench::options());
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

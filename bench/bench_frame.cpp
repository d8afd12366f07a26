// One frame tick on a large stage: 5000 objects in 500 clips of which 20 play, and 20
// enter-frame listeners.
#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/Runtime.h"

namespace {

// Builds a stage of 50 stopped groups, each with 9 clips of 9 shapes, then times one advance of
// the clock per iteration. Building happens outside the timed loop.
void BM_TickLargeStage(benchmark::State& state) {
    rt::RuntimeOptions o;
    o.loadArt = false;
    o.clockStart = 1'700'000'000'000;
    rt::Runtime runtime(o);
    runtime.art().loadText(R"({"symbols": {"B_Clip": {"frames": 8}}})", "bench.json");
    int listened = 0;
    for (int g = 0; g < 50; ++g) {
        auto group = rt::make<rt::MovieClip>("B_Clip");
        group->stop();
        runtime.stage().addChild(group);
        for (int c = 0; c < 9; ++c) {
            auto clip = rt::make<rt::MovieClip>("B_Clip");
            // The clips are numbered 0 to 449; those divisible by 23 (0, 23, up to 437) keep
            // playing, which makes 20.
            if ((g * 9 + c) % 23 != 0) clip->stop();
            group->addChild(clip);
            for (int s = 0; s < 9; ++s) {
                auto shape = std::make_shared<rt::Shape>();
                shape->graphics().beginFill(0x336699);
                shape->graphics().drawRect(s, s, 10, 10);
                clip->addChild(shape);
            }
            if ((g * 9 + c) % 23 == 1 && listened++ < 20)
                clip->addEventListener(rt::Event::ENTER_FRAME, nullptr, clip.get(), [](rt::Event&) {});
        }
    }
    // The added millisecond makes each step longer than a frame: a rate of 30 would give 33 + 1 =
    // 34 ms against 33.3.
    std::int64_t frame = 1000 / rt::Scheduler::FRAME_RATE + 1;
    for (auto _ : state) runtime.advance(frame);
}
BENCHMARK(BM_TickLargeStage);

}  // namespace

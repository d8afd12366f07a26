#pragma once
// The floor: the pixels of a frame like the benchmark stage painted by plain loops (an
// opaque backdrop, N blended rectangles of about 1,900 pixels moving one pixel a frame,
// a 2-pixel outline on every fourth, M text labels composited from cached images);
// axis-aligned and without anti-aliasing, a lower bound for a software renderer. Its loops
// are built for the instruction sets the renderer may choose, chosen the same way at run
// time (AVX2 where the processor has it), so that the ratio does not flatter the renderer.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/RenderText.h"

class HandFloor {
public:
    using u32 = std::uint32_t;
    HandFloor(int rects, int labels) : rects_(rects), fb_(800 * 480) {
        for (int i = 0; i < labels; ++i) {
            auto img = rt::render::text::line("label " + std::to_string(i), 18, false);
            Label l{img->width, img->height, std::vector<u32>(static_cast<size_t>(img->width) * img->height)};
            for (size_t k = 0; k < l.px.size(); ++k) l.px[k] = (static_cast<u32>(img->coverage[k]) << 24) | 0x141414u;
            labels_.push_back(std::move(l));
        }
    }

    void frame(int f) {
        if (avx2()) frameAvx2(f);
        else frameBase(f);
    }
    // Whether the floor runs its AVX2 build.
    static bool avx2() {
#if defined(__GNUC__) && defined(__x86_64__)
        static const bool yes = __builtin_cpu_supports("avx2");
        return yes;
#else
        return false;
#endif
    }

private:
#if defined(__GNUC__) && defined(__x86_64__)
    [[gnu::target("avx2")]] void frameAvx2(int f) { paint(f); }
#else
    void frameAvx2(int f) { paint(f); }
#endif
    void frameBase(int f) { paint(f); }

    [[gnu::always_inline]] void paint(int f) {
        std::fill(fb_.begin(), fb_.end(), 0xFFE6DCC8u);  // the clear, then the backdrop
        std::fill(fb_.begin(), fb_.end(), 0xFF334455u);
        for (int i = 0; i < rects_; ++i) {
            int x = (i * 37 + f) % 760, y = (i * 53) % 440, w = 40 + i % 20, h = 30 + i % 20;
            fill(x, y, w, h, ((i * 40) % 255) << 16 | ((i * 90) % 255) << 8 | ((i * 150) % 255), 230);
            if (i % 4 == 1) {
                fill(x, y, w, 2, 0xFFFFFF, 230);
                fill(x, y + h - 2, w, 2, 0xFFFFFF, 230);
                fill(x, y + 2, 2, h - 4, 0xFFFFFF, 230);
                fill(x + w - 2, y + 2, 2, h - 4, 0xFFFFFF, 230);
            }
        }
        for (size_t i = 0; i < labels_.size(); ++i) {
            const Label& s = labels_[i];
            int ox = static_cast<int>(i * 97) % 700, oy = static_cast<int>(i * 31) % 450;
            for (int y = 0; y < s.h && oy + y < 480; ++y) {
                const u32* src = s.px.data() + static_cast<size_t>(y) * s.w;
                for (int x = 0; x < s.w && ox + x < 800; ++x) {
                    u32 a = src[x] >> 24;
                    if (a) fb_[(oy + y) * 800 + ox + x] = over(fb_[(oy + y) * 800 + ox + x], src[x], a);
                }
            }
        }
        asm volatile("" : : "r"(fb_.data()) : "memory");
    }

    struct Label {
        int w, h;
        std::vector<u32> px;
    };
    [[gnu::always_inline]] static u32 over(u32 d, u32 s, u32 a) {
        u32 ia = 255 - a;
        u32 rb = (d & 0xFF00FF) * ia + (s & 0xFF00FF) * a + 0x800080;
        rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        u32 g = ((d >> 8) & 0xFF) * ia + ((s >> 8) & 0xFF) * a + 0x80;
        g = ((g + (g >> 8)) >> 8) & 0xFF;
        return 0xFF000000u | rb | (g << 8);
    }
    [[gnu::always_inline]] void fill(int x, int y, int w, int h, u32 c, u32 a) {
        int x1 = std::min(800, x + w), y1 = std::min(480, y + h);
        for (int yy = std::max(0, y); yy < y1; ++yy)
            for (int xx = std::max(0, x); xx < x1; ++xx) fb_[yy * 800 + xx] = over(fb_[yy * 800 + xx], c, a);
    }

    int rects_;
    std::vector<u32> fb_;
    std::vector<Label> labels_;
};

#include "runtime/VideoCover.h"

#include <functional>
#include <string>

#include "runtime/Render.h"
#include "runtime/RenderWindow.h"
#include "runtime/Runtime.h"

namespace rt {

namespace {

std::shared_ptr<TextField> line(const std::string& text, double y, double size, Color color, bool bold) {
    auto t = make<TextField>();
    t->setText(text);
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->align = TextField::Align::CENTER;
    t->boxWidth = Stage::WIDTH - 80;
    // One line at the estimated 1.25 line height fits; a longer text is shrunk by TextField.
    t->boxHeight = size * 1.6;
    t->x = 40;
    t->y = y;
    return t;
}

std::shared_ptr<Sprite> cover(const SimulatedAds& ads, std::int64_t now) {
    auto c = make<Sprite>();
    Graphics& g = c->graphics();
    g.beginFill(0x101018);
    g.drawRect(0, 0, Stage::WIDTH, Stage::HEIGHT);
    g.beginFill(0x2A2A3A);
    g.drawRoundRect(250, 90, 300, 170, 24);
    g.beginFill(0xF0F0F0);
    g.drawPolygon({{375, 130}, {375, 220}, {445, 175}});
    g.endFill();
    std::int64_t leftMs = ads.playingEndsAt() > now ? ads.playingEndsAt() - now : 0;
    // Rounds up, so 1001 ms shows 2 s, 1 ms shows 1 s, and 0 appears once the end is reached.
    long long left = static_cast<long long>((leftMs + 999) / 1000);
    c->addChild(line("A video is playing", 285, 32, 0xFFFFFFFF, true));
    c->addChild(line("Placement '" + ads.playingPlacement() + "', " + std::to_string(left) + " s left", 338, 20,
                     0xFFC8C8D8, false));
    c->addChild(line("The video takes every tap and the back key until it closes.", 374, 18, 0xFF9898A8, false));
    return c;
}

}  // namespace

void drawScreen(Runtime& rt, BitmapData& into, Color background, double scale) {
    Renderer::render(rt.stage(), into, background, scale);
    if (!rt.videoPlaying()) return;
    auto holder = make<Sprite>();
    auto c = cover(*rt.platform().ads, rt.scheduler().now());
    // The scale is set on the cover inside an unscaled holder, and the holder is what gets drawn.
    c->scaleX = c->scaleY = scale;
    holder->addChild(c);
    into.draw(*holder);
}

std::uint64_t screenSignature(Runtime& rt) {
    std::uint64_t sig = render::sceneSignature(rt.stage());
    if (!rt.videoPlaying()) return sig;
    const SimulatedAds& ads = *rt.platform().ads;
    std::int64_t leftMs = ads.playingEndsAt() - rt.scheduler().now();
    std::uint64_t shown = std::hash<std::string>{}(ads.playingPlacement()) ^
                          static_cast<std::uint64_t>((leftMs + 999) / 1000);
    return sig ^ (shown * 0x9E3779B97F4A7C15ull + 1);
}

}  // namespace rt

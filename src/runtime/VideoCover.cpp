#include "runtime/VideoCover.h"

#include <string>

#include "runtime/Render.h"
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
    long long left = static_cast<long long>((leftMs + 999) / 1000);
    c->addChild(line("A video is playing", 285, 32, 0xFFFFFFFF, true));
    c->addChild(line("Placement '" + ads.playingPlacement() + "', " + std::to_string(left) + " s left", 338, 20,
                     0xFFC8C8D8, false));
    c->addChild(line("The video takes every tap and the back key until it closes.", 374, 18, 0xFF9898A8, false));
    return c;
}

}  // namespace

void drawScreen(Runtime& rt, BitmapData& into, Color background) {
    Renderer::render(rt.stage(), into, background);
    if (rt.videoPlaying()) into.draw(*cover(*rt.platform().ads, rt.scheduler().now()));
}

}  // namespace rt

#pragma once
// Stages for the renderer's reference images and its benchmarks.
#include <memory>
#include <string>
#include <vector>

#include "runtime/Display.h"
#include "runtime/Render.h"

namespace render_stages {

inline std::shared_ptr<rt::TextField> label(const std::string& text, double size, double w, double h,
                                            rt::Color colour) {
    auto tf = std::make_shared<rt::TextField>();
    tf->setText(text);
    tf->fontSize = size;
    tf->boxWidth = w;
    tf->boxHeight = h;
    tf->color = colour;
    return tf;
}

// Puts `child` at (x, y) in `parent` and gives it back for what else it needs.
template <class T> T* put(rt::DisplayObjectContainer& parent, std::shared_ptr<T> child, double x, double y) {
    child->x = x;
    child->y = y;
    parent.addChild(child);
    return child.get();
}

// 200 display objects: a backdrop and 19 groups of shapes, outlines, text and a clip.
inline void buildBusyStage(rt::DisplayObjectContainer& stage) {
    auto back = std::make_shared<rt::Shape>();
    back->graphics().beginFill(0x334455);
    back->graphics().drawRect(0, 0, rt::Stage::WIDTH, rt::Stage::HEIGHT);
    stage.addChild(back);
    int made = 1;
    for (int g = 0; made < 200; ++g) {
        auto* group = put(stage, rt::make<rt::MovieClip>(), (g % 5) * 160 + 10, (g / 5) * 120 + 10);
        group->alpha = 0.9;
        ++made;
        for (int i = 0; i < 9 && made < 200; ++i, ++made) {
            rt::Color colour = 0x102030u * static_cast<unsigned>(i + 1);
            if (i == 4) {
                put(*group, label("Level " + std::to_string(g + 1), 18, 140, 24, 0xFFFFFFFF), 0, 80);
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
            put(*group, s, (i % 3) * 45, (i / 3) * 25)->rotation = i * 7;
        }
    }
}

// Moves every shape of the busy stage for frame f (by a fraction of a pixel, so that
// edges fall anew each frame), as the floor moves its rectangles.
inline void moveBusyStage(rt::DisplayObjectContainer& stage, int f) {
    const double step = (f % 40) * 0.37;
    for (const auto& top : stage.children()) {
        auto* group = dynamic_cast<rt::DisplayObjectContainer*>(top.get());
        if (!group) continue;
        int i = 0;
        for (const auto& child : group->children()) {
            if (dynamic_cast<rt::Shape*>(child.get())) {
                child->x = (i % 3) * 45 + step;
                child->y = (i / 3) * 25 + step * 0.5;
            }
            ++i;
        }
    }
}

// What the renderer draws apart from plain fills: text (plain, bold, scaled, rotated,
// translucent), masks, alpha down the tree, bitmaps drawn 1:1, scaled and repeated,
// outlines of every kind, and translucent pixels below translucent ones.
inline void buildFeatureStage(rt::DisplayObjectContainer& stage) {
    auto back = std::make_shared<rt::Shape>();
    back->graphics().beginFill(0xE6DCC8);
    back->graphics().drawRect(0, 0, rt::Stage::WIDTH, 240);
    stage.addChild(back);  // the lower half stays see-through

    put(stage, label("Find the cat! 123", 20, 300, 30, 0x202020), 10, 10);
    auto* bold = put(stage, label("Bold and centred", 16, 300, 26, 0xFF8000), 10, 40);
    bold->bold = true;
    bold->align = rt::TextField::Align::CENTER;
    auto* scaled = put(stage, label("Scaled text", 12, 200, 20, 0x0000C0), 10, 70);
    scaled->scaleX = scaled->scaleY = 2.5;
    put(stage, label("Turned", 18, 120, 26, 0x008000), 360, 20)->rotation = 30;
    put(stage, label("Faint over clear", 18, 220, 26, 0x800080), 500, 250)->alpha = 0.6;

    // Alpha down the tree, over opaque and over clear pixels.
    auto* holder = put(stage, rt::make<rt::Sprite>(), 520, 120);
    holder->alpha = 0.5;
    auto box = std::make_shared<rt::Shape>();
    box->graphics().beginFill(0xFF0000, 0.8);
    box->graphics().drawRect(0, 0, 200, 200);
    box->graphics().lineStyle(3, 0x0000FF);
    box->graphics().drawEllipse(20, 20, 120, 80);
    box->graphics().drawRoundRect(30, 120, 140, 60, 16);
    box->graphics().drawPolygon({{150, 10}, {190, 40}, {160, 90}});
    holder->addChild(box);

    // A mask clips its holder to the mask's bounds.
    auto* masked = put(stage, rt::make<rt::Sprite>(), 40, 150);
    auto disc = std::make_shared<rt::Shape>();
    disc->graphics().beginFill(0x2080FF);
    disc->graphics().drawCircle(80, 80, 80);
    masked->addChild(disc);
    auto mask = std::make_shared<rt::Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(60, 170, 120, 60);
    stage.addChild(mask);
    masked->setMask(mask);

    // Bitmaps: 1:1, scaled smooth and blocky, rotated, and as a repeating fill.
    auto tile = std::make_shared<rt::BitmapData>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile->setPixel(x, y, ((x + y) % 2 ? 0xFF000000u : 0x80FFFFFFu) | static_cast<rt::Color>(x * 30 << 8));
    double bx = 260;
    for (int k = 0; k < 4; ++k) {
        auto* b = put(stage, std::make_shared<rt::Bitmap>(tile), bx, 150);
        b->smoothing = k != 2;
        if (k >= 1) b->scaleX = b->scaleY = 3.5;
        if (k == 3) b->rotation = 20;
        bx += k == 0 ? 20 : 40;
    }
    auto fill = std::make_shared<rt::Shape>();
    fill->graphics().beginBitmapFill(tile);
    fill->graphics().drawRect(0, 0, 90, 50);
    put(stage, fill, 270, 300)->rotation = 10;

    // A scaled root-like holder: shapes and text under one uniform scale.
    auto* zoom = put(stage, rt::make<rt::Sprite>(), 20, 330);
    zoom->scaleX = zoom->scaleY = 1.75;
    auto star = std::make_shared<rt::Shape>();
    star->graphics().lineStyle(1.5, 0x000000);
    star->graphics().beginFill(0xFFD000);
    star->graphics().drawPolygon(
        {{40, 0}, {50, 30}, {80, 30}, {55, 48}, {65, 78}, {40, 60}, {15, 78}, {25, 48}, {0, 30}, {30, 30}});
    zoom->addChild(star);
    put(*zoom, label("small print", 9, 90, 14, 0x000000), 85, 30);
}

}  // namespace render_stages

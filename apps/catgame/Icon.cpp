#include "Icon.h"

#include "runtime/Display.h"

namespace catgame {

rt::BitmapData drawIcon(int size) {
    // Laid out on a 256 unit tile, drawn at `size` pixels.
    auto tile = rt::make<rt::Sprite>();
    tile->graphics().beginFill(0x2f4a8a);
    tile->graphics().lineStyle(10, 0xffffff);
    tile->graphics().drawRoundRect(8, 8, 240, 240, 56);
    auto cat = rt::make<rt::MovieClip>("more_HappyCat");
    cat->stop();
    cat->x = 128;
    cat->y = 103;
    cat->scaleX = cat->scaleY = 1.05;
    tile->addChild(cat);
    rt::BitmapData out(size, size);
    rt::Renderer::render(*tile, out, 0x00000000, size / 256.0);
    return out;
}

}  // namespace catgame

/*
 * Converts between BitmapData and JPEG bytes held in strings, using SDL surfaces as the
 * go-between. Encoding wraps the bitmap in a surface and saves it through a small write-only
 * stream that appends to a string; decoding loads a surface, converts it to ARGB and copies it out
 * by rows. Both free their SDL objects on the early returns as well.
 */
#include "runtime/Jpeg.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

namespace rt {

std::string encodeJpeg(const BitmapData& image, int quality, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::string();
    };
    if (image.empty()) return fail("the image is empty");
    // The surface borrows the bitmap's pixels instead of copying them, so image must outlive it.
    // The const_cast is there because SDL takes a plain pointer; the pixels are only read.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(image.pixels().data()), image.width(),
                                                        image.height(), 32, image.width() * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return fail(SDL_GetError());
    std::string out;
    // A growing memory stream (SDL has none of its own): the bytes are appended to out.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        return fail(SDL_GetError());
    }
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<std::string*>(c->hidden.unknown.data1)->size(); };
    rw->seek = [](SDL_RWops* c, Sint64 off, int whence) -> Sint64 {
        auto* buf = static_cast<std::string*>(c->hidden.unknown.data1);
        // The stream only grows, so its position is its end: a zero move from there reports the
        // size, and other seeks fail.
        if (off == 0 && whence != RW_SEEK_SET) return static_cast<Sint64>(buf->size());
        return -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    // The 1 makes SDL_image close the stream, which frees rw through the close function above.
    // Quality 0 becomes 1 and 150 becomes 100.
    int rc = IMG_SaveJPG_RW(s, rw, 1, std::clamp(quality, 1, 100));
    SDL_FreeSurface(s);
    if (rc != 0 || out.empty()) return fail(std::string("cannot encode the JPEG: ") + IMG_GetError());
    return out;
}

std::unique_ptr<BitmapData> decodeJpeg(const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    if (!IMG_isJPG(rw)) {
        SDL_RWclose(rw);
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadJPG_RW(rw);
    // The loader leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(rw);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    auto out = std::make_unique<BitmapData>(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // SDL may pad its rows, so each starts at y * pitch bytes, while the bitmap's rows follow
        // each other without gaps.
        const auto* row = reinterpret_cast<const Color*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, out->pixels().begin() + static_cast<size_t>(y) * argb->w);
    }
    SDL_FreeSurface(argb);
    return out;
}

}  // namespace rt

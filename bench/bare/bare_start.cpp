// The start-up floor: a bare SDL2 program that starts, opens a font, draws one frame of a
// few blended rectangles and labels through SDL's software renderer, and exits.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

// Draws ten blended rectangles and two text labels into a surface in memory, with no window, and
// exits with 1 if the renderer, the font library or the font is not available.
int main(int argc, char** argv) {
    const char* fontPath = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    // A missing surface leaves the renderer null too, so one check covers both.
    SDL_Renderer* r = surf ? SDL_CreateSoftwareRenderer(surf) : nullptr;
    if (!r || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(fontPath, 18);
    if (!font) {
        std::fprintf(stderr, "bare_start: no font at %s\n", fontPath);
        return 1;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 230, 220, 200, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < 10; ++i) {
        // The remainders keep each rectangle on the 800 x 480 surface: i = 9 gives x 333, y 37,
        // width 49 and height 39.
        SDL_Rect q{(i * 37) % 760, (i * 53) % 440, 40 + i % 60, 30 + i % 40};
        SDL_SetRenderDrawColor(r, (i * 40) % 255, (i * 90) % 255, (i * 150) % 255, 160);
        SDL_RenderFillRect(r, &q);
    }
    for (int i = 0; i < 2; ++i) {
        std::string s = "label " + std::to_string(i);
        SDL_Surface* ts = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{20, 20, 20, 255});
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, ts);
        // The label's size comes from the text surface, so that is freed only after the copy.
        SDL_Rect d{(i * 97) % 700, (i * 31) % 450, ts->w, ts->h};
        SDL_RenderCopy(r, t, nullptr, &d);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(ts);
    }
    SDL_RenderPresent(r);
    TTF_CloseFont(font);
    TTF_Quit();
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
    return 0;
}

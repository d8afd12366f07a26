#include "runtime/RenderWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/Render.h"
#include "runtime/Runtime.h"
#include "runtime/VideoCover.h"

namespace rt {

namespace render {

Letterbox Letterbox::fit(int areaW, int areaH) {
    Letterbox v;
    if (areaW <= 0 || areaH <= 0) return v;
    v.scale = std::min(static_cast<double>(areaW) / Stage::WIDTH, static_cast<double>(areaH) / Stage::HEIGHT);
    v.x = (areaW - Stage::WIDTH * v.scale) / 2;
    v.y = (areaH - Stage::HEIGHT * v.scale) / 2;
    return v;
}

Point WindowInput::clamped(Point p) {
    return {std::clamp(p.x, 0.0, Stage::WIDTH - 1e-6), std::clamp(p.y, 0.0, Stage::HEIGHT - 1e-6)};
}

void WindowInput::press(double wx, double wy) {
    Point p = view_.toStage(wx, wy);
    // A press on the bars beside the stage touches nothing.
    if (p.x < 0 || p.y < 0 || p.x >= Stage::WIDTH || p.y >= Stage::HEIGHT) return;
    down_ = true;
    Runtime::get().pointerDown(p.x, p.y);
}

void WindowInput::move(double wx, double wy) {
    Point p = view_.toStage(wx, wy);
    bool inside = p.x >= 0 && p.y >= 0 && p.x < Stage::WIDTH && p.y < Stage::HEIGHT;
    if (!inside && !down_) return;
    p = clamped(p);
    Runtime::get().pointerMove(p.x, p.y);
}

// The stage turns a press and a release on the same object into a click, as a tap
// (Runtime::tap) does in one go.
void WindowInput::release(double wx, double wy) {
    if (!down_) return;
    down_ = false;
    Point p = clamped(view_.toStage(wx, wy));
    Runtime::get().pointerUp(p.x, p.y);
}

void WindowInput::back() {
    Runtime::get().back();
}

void WindowInput::focus(bool gained) {
    if (gained == focused_) return;
    focused_ = gained;
    if (gained) Runtime::get().activate();
    else Runtime::get().deactivate();
}

void WindowInput::close() {
    Runtime::get().app().exit();
}

}  // namespace render

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool video = false;
    bool vsync = false;
    render::WindowInput input;
    BitmapData frame{Stage::WIDTH, Stage::HEIGHT};

    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: input.close(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) input.press(e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION: input.move(e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) input.release(e.button.x, e.button.y);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                      e.key.keysym.sym == SDLK_AC_BACK))
                    input.back();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focus(false);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focus(true);
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) input.focus(false);
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE) input.close();
                break;
            default: break;
        }
    }

    void present() {
        drawScreen(Runtime::get(), frame, 0xFF000000);
        SDL_UpdateTexture(texture, nullptr, frame.pixels().data(), frame.width() * 4);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        render::Letterbox out = render::Letterbox::fit(ow, oh);
        SDL_Rect dst{static_cast<int>(std::lround(out.x)), static_cast<int>(std::lround(out.y)),
                     static_cast<int>(std::lround(Stage::WIDTH * out.scale)),
                     static_cast<int>(std::lround(Stage::HEIGHT * out.scale))};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
    }
};

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {}

DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::open(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why + ": " + SDL_GetError();
        return false;
    };
    Impl& w = *impl_;
    if (w.window) return true;
    if (!w.video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot open a window (no display?)");
        w.video = true;
        // Without a display SDL falls back to drivers that show nothing; a window there
        // would run unseen forever. They serve only when asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        std::string name = driver ? driver : "";
        if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            w.video = false;
            SDL_SetError("only the '%s' video driver is available", name.c_str());
            return fail("cannot open a window (no display?)");
        }
    }
    // With no display SDL falls back to drivers that show nothing; only an explicit choice keeps them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && SDL_strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        w.video = false;
        if (error) *error = "no display found";
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w.window = SDL_CreateWindow("Cat Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Stage::WIDTH,
                                Stage::HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) return fail("cannot create the window");
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) return fail("cannot create a renderer for the window");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w.renderer, &info) == 0) w.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Stage::WIDTH,
                                  Stage::HEIGHT);
    if (!w.texture) return fail("cannot create the frame texture");
    Renderer::initFonts();
    return true;
}

void DesktopWindow::raise() {
    if (!impl_->window) return;
    if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(impl_->window);
    SDL_RaiseWindow(impl_->window);
}

void DesktopWindow::run() {
    Impl& w = *impl_;
    if (!w.window) return;
    Runtime& rt = Runtime::get();
    Uint64 last = SDL_GetTicks64();
    while (!rt.app().exitRequested()) {
        Uint64 frameStart = SDL_GetTicks64();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w.window, &ww, &wh);
        w.input.setView(render::Letterbox::fit(ww, wh));
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            w.handle(e);
            if (rt.app().exitRequested()) return;
        }
        Uint64 now = SDL_GetTicks64();
        if (now > last) rt.advance(static_cast<std::int64_t>(now - last));
        last = now;
        if (rt.app().exitRequested()) return;
        w.present();
        // Without vsync, keep to about 60 frames a second.
        Uint64 spent = SDL_GetTicks64() - frameStart;
        if (!w.vsync && spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
}

}  // namespace rt

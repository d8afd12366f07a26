#include "runtime/RenderWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "runtime/Desktop.h"
#include "runtime/Display.h"
#include "runtime/Render.h"
#include "runtime/Runtime.h"
#include "runtime/VideoCover.h"

namespace rt {

namespace render {

// The smaller of the two ratios wins, so the whole stage fits and the spare room becomes bars. An
// area twice the stage's width and exactly its height gives scale 1 and a bar of half a stage
// width on each side.
Letterbox Letterbox::fit(int areaW, int areaH) {
    Letterbox v;
    // An empty area keeps scale 1 at the origin, so toStage() never divides by zero.
    if (areaW <= 0 || areaH <= 0) return v;
    v.scale = std::min(static_cast<double>(areaW) / Stage::WIDTH, static_cast<double>(areaH) / Stage::HEIGHT);
    // Rounding down keeps the frame on whole pixels: 5 spare pixels put 2 on the left and 3 on the
    // right.
    v.x = std::floor((areaW - v.frameWidth()) / 2.0);
    v.y = std::floor((areaH - v.frameHeight()) / 2.0);
    return v;
}

int Letterbox::frameWidth() const { return static_cast<int>(std::lround(Stage::WIDTH * scale)); }

int Letterbox::frameHeight() const { return static_cast<int>(std::lround(Stage::HEIGHT * scale)); }

namespace {

// FNV-1a over the values the renderer reads.
class Fingerprint {
public:
    template <class T> void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);  // NOLINT(bugprone-sizeof-expression): a pointer's value (whose object) is hashed
    }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const Rect& r) { add(r.x), add(r.y), add(r.width), add(r.height); }
    void add(const Matrix& m) { add(m.a), add(m.b), add(m.c), add(m.d), add(m.tx), add(m.ty); }
    std::uint64_t value() const { return h_; }

private:
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        // The state carries over from call to call, so the order of the add() calls is part of the
        // result. The unsigned product wraps, as the hash intends.
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

// A bitmap fill counts by its address, not its pixels, so painting into the same bitmap does not
// change the value. Item and point counts mark where each list ends.
void addGraphics(Fingerprint& f, const Graphics& g) {
    f.add(g.items().size());
    for (const GraphicsItem& it : g.items()) {
        f.add(static_cast<int>(it.kind)), f.add(it.x), f.add(it.y), f.add(it.w), f.add(it.h), f.add(it.radius);
        f.add(it.fill), f.add(it.hasFill), f.add(it.line), f.add(it.lineWidth), f.add(it.bitmap.get());
        f.add(it.points.size());
        for (const Point& p : it.points) f.add(p.x), f.add(p.y);
    }
}

// Adds one object and, for a container, what is drawn below it. The object's own visibility is
// left to the caller, which must test it first. A property that starts to affect drawing has to be
// added here too, or changing it will not cause a redraw.
void addObject(Fingerprint& f, const DisplayObject& o) {
    f.add(&o), f.add(o.alpha), f.add(o.localMatrix());
    // Masks are skipped as children below, so their placement enters here, through the full matrix
    // because a mask may sit elsewhere in the tree.
    if (const auto& mk = o.mask()) f.add(mk.get()), f.add(mk->concatenatedMatrix()), f.add(mk->contentBounds());
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        addGraphics(f, shape->graphics());
    } else if (const auto* bmp = dynamic_cast<const Bitmap*>(&o)) {
        f.add(bmp->bitmapData.get()), f.add(bmp->smoothing);
    } else if (const auto* tf = dynamic_cast<const TextField*>(&o)) {
        f.add(tf->fittedFontSize()), f.add(tf->lineHeight()), f.add(tf->contentBounds()), f.add(tf->color);
        f.add(tf->bold), f.add(static_cast<int>(tf->align));
        f.add(tf->lines().size());
        for (const auto& line : tf->lines()) f.add(line.text);
    } else if (const auto* box = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        addGraphics(f, box->graphics());
        f.add(box->children().size());
        for (const DisplayPtr& child : box->children()) {
            // A hidden child adds only a false: showing it later changes the hash, while changes
            // inside it cause no redraw.
            bool drawn = child && child->visible && !child->isMask();
            f.add(drawn);
            if (drawn) addObject(f, *child);
        }
    }
}

}  // namespace

// A hidden root hashes to the same value whatever it contains.
std::uint64_t sceneSignature(const DisplayObject& root) {
    Fingerprint f;
    f.add(root.visible);
    if (root.visible) addObject(f, root);
    return f.value();
}

// The upper bound stays a hair below the stage size, since the stage covers 0 up to but not
// including WIDTH and HEIGHT.
Point WindowInput::clamped(Point p) {
    return {std::clamp(p.x, 0.0, Stage::WIDTH - 1e-6), std::clamp(p.y, 0.0, Stage::HEIGHT - 1e-6)};
}

void WindowInput::press(double wx, double wy) {
    Point p = view_.toStage(wx, wy);
    // A press on the bars beside the stage touches nothing.
    if (p.x < 0 || p.y < 0 || p.x >= Stage::WIDTH || p.y >= Stage::HEIGHT) return;
    // Set only for a press that reached the stage; move() and release() rely on it to tell a drag
    // from stray input.
    down_ = true;
    Runtime::get().pointerDown(p.x, p.y);
}

void WindowInput::move(double wx, double wy) {
    Point p = view_.toStage(wx, wy);
    bool inside = p.x >= 0 && p.y >= 0 && p.x < Stage::WIDTH && p.y < Stage::HEIGHT;
    // A drag that leaves the stage goes on along its edge: with the button down, x = -30 is
    // delivered as 0. Without a press, moves outside are dropped.
    if (!inside && !down_) return;
    p = clamped(p);
    Runtime::get().pointerMove(p.x, p.y);
}

// The stage turns a press and a release on the same object into a click, as a tap
// (Runtime::tap) does in one go.
void WindowInput::release(double wx, double wy) {
    // A release whose press fell on the bars is dropped, so the stage gets no pointerUp without
    // its pointerDown.
    if (!down_) return;
    down_ = false;
    Point p = clamped(view_.toStage(wx, wy));
    Runtime::get().pointerUp(p.x, p.y);
}

void WindowInput::back() { Runtime::get().back(); }

void WindowInput::focus(bool gained) {
    // Minimizing can report both a minimize and a focus loss; only the first changes the state, so
    // the runtime is deactivated once.
    if (gained == focused_) return;
    focused_ = gained;
    if (gained) Runtime::get().activate();
    else Runtime::get().deactivate();
}

void WindowInput::close() { Runtime::get().app().exit(); }

}  // namespace render

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool video = false;
    render::WindowInput input;
    render::Letterbox view;  // in drawable pixels
    BitmapData frame{0, 0};
    bool exposed = true;  // the window needs the frame shown again
    std::uint64_t shown = 0;

    // Releases in reverse order of creation, since the texture belongs to the renderer and the
    // renderer to the window. Each test covers an open() that stopped halfway.
    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void toggleFullScreen() {
        // SDL's desktop full-screen flag includes the plain full-screen bit, so this one test
        // recognizes the mode set below.
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        exposed = true;
    }

    // The stage's place in the drawable pixels and, for input, in window units.
    void layout() {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        SDL_GetWindowSize(window, &ww, &wh);
        view = render::Letterbox::fit(ow, oh);
        // On a high-density display the drawable has more pixels than the window has units. With
        // 2000 pixels for 1000 units the ratio is 2, so a left bar of 100 pixels is 50 units for
        // the mouse. A zero width would divide by zero and keeps the pixel view.
        input.setView(ww > 0 ? view.in(static_cast<double>(ow) / ww) : view);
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
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
                toggleFullScreen();
            else if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) input.back();
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focus(false);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focus(true);
            else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) input.focus(false);
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE) input.close();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     e.window.event == SDL_WINDOWEVENT_SHOWN)
                exposed = true;
            break;
        default: break;
        }
    }

    // Draws the stage at the drawable's own scale when it changed; shows it when it
    // changed or the window needs it again.
    void present() {
        Runtime& rt = Runtime::get();
        std::uint64_t now = screenSignature(rt);
        // At least one pixel each way, because a minimized or tiny window could otherwise ask for
        // an empty texture.
        int fw = std::max(1, view.frameWidth()), fh = std::max(1, view.frameHeight());
        // The frame starts at 0 by 0, so the first call counts as resized and makes the texture.
        // Widening a window whose height limits the scale leaves the size alone: only the bars and
        // the target rectangle change, and nothing is redrawn.
        bool resized = fw != frame.width() || fh != frame.height();
        if (!resized && !exposed && now == shown) return;
        if (resized) {
            if (texture) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, fw, fh);
            frame = BitmapData(fw, fh);
            if (!texture) return;
        }
        if (resized || now != shown) {
            drawScreen(rt, frame, 0xFF000000, view.scale);
            // The pitch is in bytes: four for each ARGB pixel.
            SDL_UpdateTexture(texture, nullptr, frame.pixels().data(), frame.width() * 4);
            // Recorded only after the upload, so the hash describes what the texture holds and a
            // plain expose can copy it again.
            shown = now;
        }
        SDL_Rect dst{static_cast<int>(view.x), static_cast<int>(view.y), fw, fh};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        // The whole target is cleared each time because its contents are undefined after a
        // present, and this also paints the bars.
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
        exposed = false;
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
    // The frame is drawn at the drawable's size and copied one to one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    w.window = SDL_CreateWindow("Cat Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Stage::WIDTH, Stage::HEIGHT,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!w.window) return fail("cannot create the window");
    // Under X11 the frame goes to the window through shared memory: a GL renderer would
    // only copy it, and loading the GL driver took most of the start to the first frame.
    if (driver && SDL_strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w.renderer)
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) return fail("cannot create a renderer for the window");
    Renderer::initFonts();
    return true;
}

void DesktopWindow::raise() {
    if (!impl_->window) return;
    if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(impl_->window);
    SDL_RaiseWindow(impl_->window);
}

void DesktopWindow::setIcon(const BitmapData& icon) {
    if (!impl_->window || icon.empty()) return;
    // The surface borrows the icon's pixels without copying them, so the icon must outlive it. SDL
    // keeps its own copy for the window, and freeing the surface leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(icon.pixels().data()), icon.width(),
                                                        icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(impl_->window, s);
    SDL_FreeSurface(s);
}

// Has no parent window, so it also works when open() failed. Blocks until the user dismisses the
// box; true means it was shown.
bool DesktopWindow::tell(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

// Presents a frame only when a tick, a timer, an input or an expose changed what shows,
// and sleeps on the event queue until the scheduler next has work.
void DesktopWindow::run() {
    Impl& w = *impl_;
    if (!w.window) return;
    Runtime& rt = Runtime::get();
    Scheduler& clock = rt.scheduler();
    // Shown once its icon is set and the game has started.
    SDL_ShowWindow(w.window);
    Uint64 last = SDL_GetTicks64();
    while (!rt.app().exitRequested()) {
        // A stop signal quits as the close button does.
        if (StopSignals::received()) {
            w.input.close();
            break;
        }
        w.layout();
        w.present();
        std::int64_t wait = clock.nextDue() - clock.now() - static_cast<std::int64_t>(SDL_GetTicks64() - last);
        SDL_Event e;
        bool got = wait > 0 ? SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::int64_t>(wait, 1000)))
                            : SDL_PollEvent(&e);
        for (; got; got = SDL_PollEvent(&e)) {
            w.handle(e);
            if (rt.app().exitRequested()) return;
            if (w.exposed) w.layout();
        }
        Uint64 now = SDL_GetTicks64();
        if (now > last) rt.advance(static_cast<std::int64_t>(now - last));
        last = now;
    }
}

}  // namespace rt

#include "runtime/Runtime.h"

#include "runtime/LocalTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace rt {

namespace {
Runtime* current = nullptr;

// The clips below c that have frames to advance, in tree order (a clip before its children).
void collectClips(const DisplayObjectContainer& c, std::vector<std::weak_ptr<MovieClip>>& out) {
    for (auto& ch : c.children()) {
        // Relies on the order of DisplayKind: the casts below hold only if each kind from
        // CONTAINER up is a container.
        if (ch->kind() < DisplayKind::CONTAINER) continue;
        auto& holder = static_cast<const DisplayObjectContainer&>(*ch);
        if (ch->kind() == DisplayKind::CLIP && static_cast<const MovieClip&>(holder).totalFrames() > 1)
            out.push_back(std::static_pointer_cast<MovieClip>(ch));
        // The count lets subtrees without framed clips be skipped. A single-frame clip is not
        // collected itself, but the clips below it still are.
        if (holder.framedClipsBelow() > 0) collectClips(holder, out);
    }
}

std::string makeTempDir() {
    // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated buffer. On
    // failure the save folder is a name relative to the working directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "catgame-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return "catgame-save";
    return buf.data();
}
}  // namespace

// ---- Application, clocks, random ----------------------------------------------------------

void Application::exit(int code) {
    // The first call decides the exit code. The flag is set before the event goes out, so a
    // listener that calls exit() again returns here instead of recursing.
    if (exitRequested_) return;
    exitRequested_ = true;
    exitCode_ = code;
    Event e(Event::EXITING);
    dispatchEvent(e);
}

std::int64_t WallClock::now() const {
    // Set to 1000 when the scheduler stood at 400, the clock reads 1000 + 650 - 400 = 1250 at
    // scheduler time 650. Without a runtime the virtual part counts as 0.
    if (fixed_) return base_ + (Runtime::exists() ? Runtime::get().scheduler().now() : 0) - virtualAtSet_;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::set(std::int64_t ms) {
    fixed_ = true;
    base_ = ms;
    virtualAtSet_ = Runtime::exists() ? Runtime::get().scheduler().now() : 0;
}

LocalTime localTimeOf(std::int64_t ms) {
    // Whole seconds only: 1999 ms becomes second 1. The C library counts years from 1900 and
    // months from 0, hence the offsets below.
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double Random::next() {
    // Scripted draws leave the generator untouched, so the seeded sequence resumes where it was
    // once they run out.
    if (pos_ < scripted_.size()) return scripted_[pos_++];
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen_);
}

// ---- Runtime ---------------------------------------------------------------------------------

Runtime::Runtime(RuntimeOptions opts) : opts_(std::move(opts)), random_(opts_.seed) {
    if (current) {
        std::fprintf(stderr, "rt::Runtime: a runtime already exists\n");
        std::abort();
    }
    current = this;
    Log::get().setEcho(opts_.echoLog);
    if (opts_.dataDir.empty()) opts_.dataDir = CATGAME_DATA_DIR;
    if (opts_.saveDir.empty()) {
        opts_.saveDir = makeTempDir();
        ownsSaveDir_ = true;
    }
    storage_ = std::make_unique<Storage>(opts_.saveDir);
    loader_ = std::make_unique<Loader>(opts_.dataDir);
    http_ = std::make_unique<Http>();
    sound_ = opts_.realSound ? SoundSystem::makeMixerInBackground() : SoundSystem::makeRecorder();
    platform_.ads = std::make_unique<SimulatedAds>(opts_.ads);
    platform_.notifications = std::make_unique<SimulatedNotifications>();
    platform_.gameServices = std::make_unique<SimulatedGameServices>();
    platform_.deviceId = std::make_unique<SimulatedDeviceId>();
    platform_.social = std::make_unique<SimulatedSocialNetwork>();
    platform_.device = std::make_unique<SimulatedDevice>();
    platform_.device->lang = opts_.lang;
    platform_.device->version = settings_.get("app_version");
    app_ = std::make_shared<Application>();
    stage_ = std::make_shared<Stage>();
    if (opts_.clockStart >= 0) wall_.set(opts_.clockStart);
    scheduler_.setTickHandler([this] { tick(); });
    scheduler_.setAfterTurn([this] { drainDeferred(); });
    // The classes of the data tables first: the art binds its symbols to them.
    for (auto& p : ClassRegistry::get().loadTables(*loader_)) {
        log("data: " + p);
        artProblems_.push_back(p);
    }
    if (opts_.loadArt) {
        auto loaded = art_.loadDirectory(opts_.dataDir + "/art");
        ClassRegistry::get().loadArtClasses(art_);
        auto more = art_.validateRegistered();
        loaded.insert(loaded.end(), more.begin(), more.end());
        for (auto& p : loaded) log("art: " + p);
        artProblems_.insert(artProblems_.end(), loaded.begin(), loaded.end());
    }
}

Runtime::~Runtime() {
    // Last registered runs first, so a later part can still use what was set up before it.
    for (auto it = shutdown_.rbegin(); it != shutdown_.rend(); ++it) (*it)();
    shutdown_.clear();
    drainDeferred();
    stage_->removeChildren();
    drainDeferred();
    tweens_.clear();
    // Requests are finished before the pump, so work posted by then still runs with the stage and
    // get() available.
    http_->waitAll();
    scheduler_.pump();
    drainDeferred();
    stage_.reset();
    drainDeferred();
    http_.reset();
    // Cleared only now because the callbacks and destructors above may call get(). Members
    // destroyed after this body find exists() false.
    current = nullptr;
    if (ownsSaveDir_) {
        // Takes the error code form so that a folder that cannot be removed does not throw out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(opts_.saveDir, ec);
    }
}

Runtime& Runtime::get() {
    if (!current) {
        std::fprintf(stderr, "rt::Runtime::get: no runtime\n");
        std::abort();
    }
    return *current;
}

bool Runtime::exists() { return current != nullptr; }

bool Runtime::start(const std::string& rootClass) {
    auto root = ClassRegistry::get().create(rootClass);
    if (!root) {
        log("runtime: cannot start: no class '" + rootClass + "'");
        return false;
    }
    // The root becomes the first child of an empty stage, which is where root() looks for it.
    stage_->addChild(root);
    drainDeferred();
    return true;
}

DisplayObject* Runtime::root() const { return stage_->getChildAt(0); }

void Runtime::tap(double x, double y) {
    // Press and release are two separate turns, so posted work runs and deferred objects are
    // released between them.
    pointerDown(x, y);
    pointerUp(x, y);
}

namespace {
// One input is one turn of the loop: posted work first, removed objects released after.
template <class F> void inputTurn(Runtime& rt, F&& f) {
    rt.scheduler().pump();
    // Tested after the pump, since posted work may itself start or end a video.
    if (!rt.videoPlaying()) f(rt.stage());
    rt.drainDeferred();
}
}  // namespace

void Runtime::pointerDown(double x, double y) {
    inputTurn(*this, [&](Stage& s) { s.pointerDown(x, y); });
}

void Runtime::pointerMove(double x, double y) {
    inputTurn(*this, [&](Stage& s) { s.pointerMove(x, y); });
}

void Runtime::pointerUp(double x, double y) {
    inputTurn(*this, [&](Stage& s) { s.pointerUp(x, y); });
}

void Runtime::key(unsigned keyCode) {
    scheduler_.pump();
    if (!videoPlaying()) {
        KeyboardEvent e(Event::KEY_DOWN, keyCode);
        // False when a listener cancelled the event; a cancelled back key does not exit.
        bool go = app_->dispatchEvent(e);
        if (go && keyCode == KeyboardEvent::BACK) app_->exit(0);  // the platform's default
    }
    drainDeferred();
}

void Runtime::back() { key(KeyboardEvent::BACK); }

void Runtime::deactivate() { setActive(false); }
void Runtime::activate() { setActive(true); }

void Runtime::setActive(bool active) {
    scheduler_.pump();
    if (app_->active_ == active) return;
    // Changed before the events, so listeners already see the new state. The application hears
    // first, then the stage, with an event of its own.
    app_->active_ = active;
    const char* type = active ? Event::ACTIVATE : Event::DEACTIVATE;
    Event a(type);
    app_->dispatchEvent(a);
    Event s(type);
    stage_->dispatchEvent(s);
    drainDeferred();
}

void Runtime::defer(std::shared_ptr<Object> obj) {
    if (obj) deferred_.push_back(std::move(obj));
}

void Runtime::drainDeferred() {
    while (!deferred_.empty()) {
        // The list is moved out because a destructor may call defer() while the batch is cleared.
        // If releasing A defers B, the loop goes round again and releases B.
        auto batch = std::move(deferred_);
        deferred_.clear();
        batch.clear();  // destructors may defer more
    }
}

// ---- The frame ------------------------------------------------------------------------------

// The phases of a frame, in this order (equal-time behaviour and seeded play depend on it):
// timers due at the frame's time (the scheduler runs them before the tick), clips, enter-frame,
// tweens, then the release of the objects removed meanwhile.
void Runtime::tick() {
    std::int64_t now = scheduler_.now();
    std::int64_t frameMs = now - lastTickAt_;
    // A gap that is not positive or exceeds a second counts as one nominal frame, so tweens do not
    // leap after a stall: 40 ms passes as 40, 5000 ms becomes 1000 / FRAME_RATE.
    if (frameMs <= 0 || frameMs > 1000) frameMs = 1000 / Scheduler::FRAME_RATE;
    lastTickAt_ = now;
    advanceClips(scheduler_.tickCount());
    enterFrame_.broadcast();
    tweens_.tick(now, frameMs);
    drainDeferred();
}

// Every clip on the stage when the phase begins, in tree order; one that a script before it
// starts moves too, one added meanwhile waits for the next frame.
void Runtime::advanceClips(std::uint64_t tickNo) {
    std::vector<std::weak_ptr<MovieClip>> clips;
    collectClips(*stage_, clips);
    for (auto& w : clips) {
        auto c = w.lock();
        // A script run by an earlier clip may have destroyed this one or taken it off the stage;
        // weak pointers make both cases a skip.
        if (c && c->onStage()) c->advanceByTick(tickNo);
    }
}

void EnterFrameListeners::add(DisplayObject* obj) {
    // The address alone is not enough: a new object may reuse that of a dead one, and it then gets
    // an entry of its own at the end.
    for (auto& e : entries_)
        if (e.obj == obj && e.watch.alive()) return;
    entries_.push_back({obj, OwnerWatch(obj)});
}

void EnterFrameListeners::broadcast() {
    // Dead entries must go first, because the loop below follows the raw pointers.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.watch.alive(); }),
                   entries_.end());
    // Listeners may add entries while events go out, which could reallocate entries_, so the
    // dispatch walks this list instead. Its shared pointers also keep each target alive until the
    // round ends.
    std::vector<DisplayPtr> targets;
    for (auto& e : entries_) {
        if (!e.obj->onStage() || !e.obj->hasEventListener(Event::ENTER_FRAME)) continue;
        if (auto p = std::static_pointer_cast<DisplayObject>(e.obj->weak_from_this().lock())) targets.push_back(p);
    }
    for (auto& t : targets) {
        // Checked again because an earlier listener may have removed this object from the stage.
        if (!t->onStage()) continue;
        Event e(Event::ENTER_FRAME);
        t->dispatchEvent(e);
    }
}

}  // namespace rt

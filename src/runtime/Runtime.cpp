#include "runtime/Runtime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace rt {

void broadcastEnterFrame();  // Display.cpp

namespace {
Runtime* current = nullptr;

void collectClips(DisplayObject& o, std::vector<std::weak_ptr<DisplayObject>>& out) {
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
        if (dynamic_cast<MovieClip*>(c)) out.push_back(std::static_pointer_cast<DisplayObject>(c->shared_from_this()));
        for (auto& ch : c->children()) collectClips(*ch, out);
    }
}

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "catgame-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return "catgame-save";
    return buf.data();
}
}  // namespace

// ---- Application, clocks, random ----------------------------------------------------------

void Application::exit(int code) {
    if (exitRequested_) return;
    exitRequested_ = true;
    exitCode_ = code;
    Event e(Event::EXITING);
    dispatchEvent(e);
}

std::int64_t WallClock::now() const {
    if (fixed_) return base_ + (Runtime::exists() ? Runtime::get().scheduler().now() : 0) - virtualAtSet_;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::set(std::int64_t ms) {
    fixed_ = true;
    base_ = ms;
    virtualAtSet_ = Runtime::exists() ? Runtime::get().scheduler().now() : 0;
}

double Random::next() {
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
    sound_ = opts_.realSound ? SoundSystem::makeMixer() : SoundSystem::makeRecorder();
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
        auto more = art_.validateRegistered();
        loaded.insert(loaded.end(), more.begin(), more.end());
        for (auto& p : loaded) log("art: " + p);
        artProblems_.insert(artProblems_.end(), loaded.begin(), loaded.end());
    }
}

Runtime::~Runtime() {
    for (auto it = shutdown_.rbegin(); it != shutdown_.rend(); ++it) (*it)();
    shutdown_.clear();
    drainDeferred();
    stage_->removeChildren();
    drainDeferred();
    tweens_.clear();
    http_->waitAll();
    scheduler_.pump();
    drainDeferred();
    stage_.reset();
    drainDeferred();
    http_.reset();
    current = nullptr;
    if (ownsSaveDir_) {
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
    stage_->addChild(root);
    drainDeferred();
    return true;
}

DisplayObject* Runtime::root() const { return stage_->getChildAt(0); }

void Runtime::tap(double x, double y) {
    scheduler_.pump();
    stage_->tap(x, y);
    drainDeferred();
}

void Runtime::key(unsigned keyCode) {
    scheduler_.pump();
    KeyboardEvent e(Event::KEY_DOWN, keyCode);
    bool go = app_->dispatchEvent(e);
    if (go && keyCode == KeyboardEvent::BACK) app_->exit(0);  // the platform's default
    drainDeferred();
}

void Runtime::back() { key(KeyboardEvent::BACK); }

void Runtime::deactivate() { setActive(false); }
void Runtime::activate() { setActive(true); }

void Runtime::setActive(bool active) {
    scheduler_.pump();
    if (app_->active_ == active) return;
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
        auto batch = std::move(deferred_);
        deferred_.clear();
        batch.clear();  // destructors may defer more
    }
}

void Runtime::tick() {
    std::int64_t now = scheduler_.now();
    std::int64_t frameMs = now - lastTickAt_;
    if (frameMs <= 0 || frameMs > 1000) frameMs = 1000 / Scheduler::FRAME_RATE;
    lastTickAt_ = now;
    std::uint64_t tickNo = scheduler_.tickCount();
    std::vector<std::weak_ptr<DisplayObject>> clips;
    collectClips(*stage_, clips);
    for (auto& w : clips) {
        auto c = w.lock();
        if (!c || !c->onStage()) continue;
        static_cast<MovieClip*>(c.get())->advanceByTick(tickNo);
    }
    broadcastEnterFrame();
    tweens_.tick(now, frameMs);
}

}  // namespace rt

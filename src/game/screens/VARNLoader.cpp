#include "screens/VARNLoader.h"

#include "comms/GameSingleton.h"
#include "comms/GameSingletonConfig.h"
#include "comms/LocallyStoredData.h"
#include "levels/EpisodeInfo.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/Tween.h"

namespace {
// The chain belongs to the game state: it goes on after the boot screen has gone.
const rt::Object* chainOwner() { return GameSingleton::getInstance(); }

void chainError(const char* file, int code, const std::string& message) {
    rt::log(std::string("VARNLoader: ") + std::to_string(code) + ": " + file + ": " + message +
            " (the files after it are not loaded in this start)");
}

// One step of the chain: load the file, parse it and hand it on; any failure ends the chain.
template <class File> void loadStep(const char* file, File (*parse)(const std::string&), void (*apply)(const File&)) {
    rt::Runtime::get().loader().load(
        file,
        [file, parse, apply](const std::string& text) {
            File parsed = parse(text);
            if (!parsed.ok()) return chainError(file, 0, parsed.error);
            apply(parsed);
        },
        [file](int code, const std::string& msg) { chainError(file, code, msg); }, chainOwner());
}

void loadToysFile() {
    loadStep<ToysFile>(VARNLoader::TOYS_FILE, parseToysXml,
                       [](const ToysFile& toys) { GameSingleton::getInstance()->handleToyInfo(toys); });
}

void loadEpisodesFile() {
    loadStep<EpisodesFile>(VARNLoader::EPISODES_FILE, parseEpisodesXml, [](const EpisodesFile& episodes) {
        GameSingleton::getInstance()->configureEpisodes(episodes);
        loadToysFile();
    });
}

void startChain() {
    // Just a stored boolean true skips the first-run file; a missing value or the string "true"
    // counts as a first start.
    nlohmann::json configured = GameSingleton::getInstance()->lsd->read(LocallyStoredData::KEY_VALUE, "configured");
    if (configured.is_boolean() && configured.get<bool>()) {
        loadEpisodesFile();
        return;
    }
    loadStep<FirstRunFile>(VARNLoader::FIRST_RUN_FILE, parseFirstRunXml, [](const FirstRunFile& config) {
        GameSingleton::getInstance()->gameConfig(config);
        loadEpisodesFile();
    });
}

void showHome() { GameSingleton::getInstance()->changeScreenTo("HomeScreen"); }

const rt::ArtContract<VARNLoader> kArt{{
    {"presents", &VARNLoader::presents},
    {"sound_credits", &VARNLoader::sound_credits},
}};
}  // namespace

RT_REGISTER_CLASS_ART(VARNLoader, kArt);

VARNLoader::VARNLoader() : rt::MovieClip("VARNLoader"), _debug("VARNLoader", false) {
    standIns_ = kArt.bind(*this);
    Localise::init([] { Debug("VARNLoader", false).show("localise ready"); });
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &VARNLoader::onAddedToStage);
}

void VARNLoader::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &VARNLoader::onAddedToStage);
    // The first tween ends after 1 + 1 = 2 s. The second leaves alpha at 1 and serves as a wait of
    // 2 + 1 = 3 s, which gives the 5 s in all.
    rt::DisplayObject* clip = presents;
    rt::TweenVars first;
    first.alpha = 1;
    first.delay = 1;
    first.onComplete = [clip] {
        rt::TweenVars second;
        second.alpha = 1;
        second.delay = 2;
        second.onComplete = showHome;
        rt::Tween::to(clip, 1, second);
    };
    rt::Tween::to(clip, 1, first);
    startChain();
}

void VARNLoader::loadEpisodes() { loadEpisodesFile(); }
void VARNLoader::loadToys() { loadToysFile(); }
void VARNLoader::onLoadError(int code, const std::string& message) { chainError("data file", code, message); }

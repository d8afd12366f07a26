#include "levels/LevelController.h"

#include <cmath>

#include "comms/GameSingleton.h"
#include "comms/LocallyStoredData.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"

namespace {
const char* LOCKED_EP = "locked_ep";

std::string joinIds(const std::vector<LevelInfo>& list) {
    std::string s;
    for (size_t i = 0; i < list.size(); ++i) s += (i ? "," : "") + list[i].id;
    return s;
}
}  // namespace

LevelController::LevelController(std::vector<EpisodeInfo> episodes, LocallyStoredData* store)
    : episodes_(std::move(episodes)), store_(store), _debug("LevelController", true) {
    nlohmann::json stored = this->store().read(LocallyStoredData::KEY_VALUE, LOCKED_EP);
    bool haveList = stored.is_array() && !stored.empty();
    // Entries past the file's episodes are kept as they are: a shorter file must not lose unlocks.
    nlohmann::json flags = stored.is_array() ? stored : nlohmann::json::array();
    for (size_t i = 0; i < episodes_.size(); ++i) {
        EpisodeInfo& ep = episodes_[i];
        if (i == 0) ep.locked = false;
        else if (haveList) ep.locked = i < stored.size() ? !(stored[i].is_boolean() && !stored[i].get<bool>()) : true;
        else ep.locked = true;
        if (i < flags.size()) flags[i] = ep.locked;
        else flags.push_back(ep.locked);

        if (!ep.iconName.empty() && !ep.icon)
            rt::log("LevelController: episode " + std::to_string(i) + " names the unknown tile class '" + ep.iconName +
                    "'");
        std::vector<LevelInfo> known;
        for (auto& lv : ep.levels) {
            if (lv.level_class) {
                known.push_back(std::move(lv));
            } else {
                rt::log("LevelController: episode " + std::to_string(i) + " skips level '" + lv.id +
                        "': no level scene class of that name");
            }
        }
        ep.levels = std::move(known);
    }
    this->store().write(LOCKED_EP, flags, LocallyStoredData::KEY_VALUE);
}

LocallyStoredData& LevelController::store() const {
    if (store_) return *store_;
    return *GameSingleton::getInstance()->lsd;
}

void LevelController::setEpisodeNum(int n) {
    _debug.show("### seting new episode (" + std::to_string(n) + ")");
    // The number is stored even when it is out of range; getNextLevel then logs and returns
    // nullptr.
    _current_episode = n;
    _currentLevel = 0;
    episodeOver_ = false;
    if (n <= 0 || n >= episodeCount()) return;
    arrayShuffle(episodes_[n].levels);
}

rt::ClassId LevelController::getNextLevel() {
    if (_current_episode < 0 || _current_episode >= episodeCount()) {
        rt::log("LevelController: no episode is being played");
        return nullptr;
    }
    auto& levels = episodes_[_current_episode].levels;
    if (_currentLevel < static_cast<int>(levels.size())) {
        episodeOver_ = false;
        // With three levels, calls return entries 0, 1 and 2 and leave the position at 3. A fourth
        // call gives the closing screen without moving it, so further calls repeat that screen.
        return levels[_currentLevel++].level_class;
    }
    episodeOver_ = true;
    const char* screen = isLastEpisode() ? "EndScreen" : "NewEpisodeComplete";
    rt::ClassId id = rt::ClassRegistry::get().find(screen);
    if (!id) rt::log(std::string("LevelController: the screen class '") + screen + "' is not registered");
    return id;
}

bool LevelController::isLastEpisode() const { return _current_episode >= episodeCount() - 1; }

int LevelController::getTotalLevelsInCurrentEpisode() const {
    if (_current_episode < 0 || _current_episode >= episodeCount()) return 0;
    return static_cast<int>(episodes_[_current_episode].levels.size());
}

const LevelInfo* LevelController::currentLevelInfo() const {
    // The position counts levels handed out, so the shown one sits one below it, and 0 means none
    // has been handed out yet.
    if (_current_episode < 0 || _current_episode >= episodeCount() || _currentLevel <= 0) return nullptr;
    const auto& levels = episodes_[_current_episode].levels;
    if (_currentLevel - 1 >= static_cast<int>(levels.size())) return nullptr;
    return &levels[_currentLevel - 1];
}

rt::ClassId LevelController::getCurrentLevel() const {
    const LevelInfo* lv = currentLevelInfo();
    return lv ? lv->level_class : nullptr;
}

bool LevelController::levelHasHints() const {
    const LevelInfo* lv = currentLevelInfo();
    // Presence decides, not content: an empty hintText attribute still counts as a hint.
    return lv && lv->hintText.has_value();
}

std::optional<std::string> LevelController::getHintForCurrentLevel() const {
    const LevelInfo* lv = currentLevelInfo();
    if (!lv) return std::nullopt;
    return lv->hintText;
}

std::optional<int> LevelController::getTapsForEpisode(int index) const {
    if (index < 0 || index >= episodeCount()) return std::nullopt;
    return episodes_[index].taps;
}

std::string LevelController::getEpisodeName(int index) const {
    if (index < 0 || index >= episodeCount()) return "";
    return episodes_[index].name;
}

std::string LevelController::getEpisodeNameLanguageID(int index) const {
    if (index < 0 || index >= episodeCount()) return "";
    _debug.show("returning language id: " + episodes_[index].langid);
    return episodes_[index].langid;
}

bool LevelController::isEpisodeUnlocked(int index) const {
    if (index < 0 || index >= episodeCount()) return true;
    return episodes_[index].locked;
}

void LevelController::unlockEpisode(int index, std::optional<int>) {
    if (index < 0 || index >= episodeCount()) {
        rt::log("LevelController: cannot unlock episode " + std::to_string(index) + ": no such episode");
        return;
    }
    episodes_[index].locked = false;
    // The stored list is patched rather than rebuilt from the episodes, which keeps entries beyond
    // the file. Missing ones are padded as locked: unlocking 4 in a list of two adds true for 2, 3
    // and 4, then sets 4 to false.
    nlohmann::json stored = store().read(LocallyStoredData::KEY_VALUE, LOCKED_EP);
    if (!stored.is_array()) stored = nlohmann::json::array();
    while (stored.size() <= static_cast<size_t>(index)) stored.push_back(true);
    stored[index] = false;
    store().write(LOCKED_EP, stored, LocallyStoredData::KEY_VALUE);

    // Only the file's episodes count; stored entries past them are ignored.
    for (const auto& ep : episodes_)
        if (ep.locked) return;
    // Reached only with every episode open, and again if an already open one is unlocked. An empty
    // achievement id skips the call.
    auto& services = *rt::Runtime::get().platform().gameServices;
    if (services.isSupported() && services.isSignedIn()) {
        std::string id = rt::setting("achievement_all_episodes_id");
        if (!id.empty()) services.unlockAchievement(id);
    }
}

void LevelController::addNewTapsToLatestEpisode(int) {
    _debug.show("DISABLED ADDING TAPS RUN TIME - THEY ARE NOW ADDED IN XML");
}

void LevelController::setEp_taps(const nlohmann::json& list) {
    // Anything but an array becomes an empty one. The dump below replaces invalid UTF-8, which
    // would throw under the default handler.
    _ep_taps = list.is_array() ? list : nlohmann::json::array();
    for (size_t i = 0; i < _ep_taps.size(); ++i)
        _debug.show(std::to_string(i) + ") ep_tap " +
                    _ep_taps[i].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<LevelInfo>& LevelController::arrayShuffle(std::vector<LevelInfo>& list) {
    _debug.show("shuffling array contents: " + joinIds(list));
    auto& random = rt::Runtime::get().random();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        // For i = 2, a draw of 0.5 gives floor(1.5) = 1, so entries 1 and 2 swap. The last round,
        // i = 0, changes nothing but still takes a draw; dropping it would shift later random
        // results.
        int r = static_cast<int>(std::floor(random.next() * (i + 1)));
        // A draw of exactly 1 would give i + 1, which is past the end on the first round.
        if (r > i) r = i;
        std::swap(list[r], list[i]);
    }
    _debug.show("this is the new array: " + joinIds(list));
    return list;
}

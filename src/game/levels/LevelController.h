#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/EpisodeInfo.h"
#include "levels/LevelInfo.h"
#include "runtime/Registry.h"
#include "utils/debug/Debug.h"

class LocallyStoredData;

// The episodes of episodes.xml, their lock flags (store key "locked_ep") and the position
// in the episode being played.
class LevelController {
public:
    // Builds the episode list; levels whose id names no registered class are logged and
    // left out. `store` defaults to the game state's store.
    explicit LevelController(std::vector<EpisodeInfo> episodes, LocallyStoredData* store = nullptr);

    // Starting an episode: position back to 0, levels shuffled unless n is 0.
    void setEpisodeNum(int n);
    int episode_num() const { return _current_episode; }

    // The shown level's position + 1.
    int currentLevel() const { return _currentLevel + 1; }

    // The next level's class; after the last level the episode-complete screen (or the end
    // screen in the last episode), looked up by name (nullptr while not registered).
    rt::ClassId getNextLevel();
    // True once getNextLevel has handed out the episode-complete or end screen.
    bool episodeOver() const { return episodeOver_; }
    // True when that screen is the end screen (the current episode is the last).
    bool isLastEpisode() const;

    int getTotalLevelsInCurrentEpisode() const;
    rt::ClassId getCurrentLevel() const;
    const LevelInfo* currentLevelInfo() const;
    bool levelHasHints() const;
    std::optional<std::string> getHintForCurrentLevel() const;

    std::optional<int> getTapsForEpisode(int index) const;
    std::string getEpisodeName(int index) const;
    std::string getEpisodeNameLanguageID(int index) const;
    std::vector<EpisodeInfo>& getEpisodeInfo() { return episodes_; }
    int episodeCount() const { return static_cast<int>(episodes_.size()); }

    // The episode's locked flag itself (true when locked; true for an index outside the list).
    bool isEpisodeUnlocked(int index) const;
    void unlockEpisode(int index, std::optional<int> tapCount = std::nullopt);

    void addNewTapsToLatestEpisode(int taps);
    void setEp_taps(const nlohmann::json& list);
    const nlohmann::json& ep_taps() const { return _ep_taps; }

    // Fisher-Yates from the end, in place, with the runtime's random source.
    std::vector<LevelInfo>& arrayShuffle(std::vector<LevelInfo>& list);

private:
    LocallyStoredData& store() const;

    std::vector<EpisodeInfo> episodes_;
    LocallyStoredData* store_;
    int _current_episode = -1;
    int _currentLevel = 0;
    bool episodeOver_ = false;
    nlohmann::json _ep_taps = nlohmann::json::array();
    Debug _debug;
};

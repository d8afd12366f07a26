#include "shell/ScriptScreens.h"

#include <algorithm>
#include <array>

#include "comms/GameSingleton.h"
#include "shell/Main.h"

namespace {
// The screen classes that the game names in its screen changes.
constexpr std::array<const char*, 10> kScreens = {"HomeScreen",      "MenuScreen", "SettingsScreen",     "StoreScreen",
                                                  "GameScreen",      "GameOver",   "NewEpisodeComplete", "EndScreen",
                                                  "EpisodeComplete", "CatNDogRain"};
}  // namespace

bool showScreenForScript(const std::string& className, std::string& error) {
    bool known = std::any_of(kScreens.begin(), kScreens.end(), [&](const char* n) { return className == n; });
    // A registered class outside kScreens is never looked up, so it fails with the same error as
    // an unknown name.
    rt::ClassId id = known ? rt::ClassRegistry::get().find(className) : nullptr;
    if (!id) {
        error = "no screen class named '" + className + "'";
        return false;
    }
    GameSingleton* gs = GameSingleton::getInstance();
    if (!gs->main || !gs->main->contentLoader) {
        error = "the game shows no screens yet (the EULA has not been accepted)";
        return false;
    }
    gs->changeScreenTo(id, "script");
    return true;
}

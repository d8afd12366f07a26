// The screens' art contracts: the shipped art holds every child they read, and a damaged
// installation (no art at all) is logged and played through without a crash.
#include "game/support/ScreensFixture.h"

#include <iterator>
#include <vector>

#include "runtime/Log.h"

using namespace scr_test;

namespace {
class ArtContractsTest : public ScreensTest {};

const char* const kContractScreens[] = {"VARNLoader",      "Main",           "HomeScreen",        "ClickText",
                                        "GameOver",        "GamePause",      "EndScreen",         "EpisodeComplete",
                                        "GenericPopup",    "HintStoreScreen", "NewEpisodeComplete", "SettingsScreen",
                                        "StoreScreen",     "TapsFinished",    "HorizontalFullscreenMenu",
                                        "GenericButtonBlack", "GenericButtonWhite", "CatNDogRain",     "HintsUsePopup_11"};
// Checked only: the tiles and labels read their children afresh on the frame that shows them.
const char* const kCheckedOnly[] = {"MenuItem_1", "MenuItem_2", "MenuItem_16", "yesB_13", "Language_btn_2834", "EP_WinTKU_240"};
}  // namespace

TEST_F(ArtContractsTest, TheShippedArtHoldsEveryChildTheScreensRead) {
    std::vector<const char*> names(std::begin(kContractScreens), std::end(kContractScreens));
    names.insert(names.end(), std::begin(kCheckedOnly), std::end(kCheckedOnly));
    for (const char* name : names) {
        rt::ClassId id = rt::ClassRegistry::get().find(name);
        ASSERT_NE(id, nullptr) << name;
        EXPECT_FALSE(id->needs.children.empty()) << name;
        for (const auto& p : runtime->art().validate(name, id->needs)) ADD_FAILURE() << p;
    }
}

// The whole shipped art against every registered class's declared needs.
TEST_F(ArtContractsTest, TheShippedArtHoldsWhatEveryRegisteredClassDeclares) {
    for (const auto& p : runtime->art().validateRegistered()) ADD_FAILURE() << p;
}

TEST_F(ArtContractsTest, ScreensWithoutTheirArtLogWhatIsMissingAndKeepWorking) {
    runtime->art().clear();
    for (const char* name : kContractScreens) {
        rt::Log::get().clear();
        auto screen = rt::ClassRegistry::get().create(name);
        ASSERT_NE(screen, nullptr) << name;
        runtime->stage().addChild(screen);
        advance(100);
        EXPECT_TRUE(rt::Log::get().contains("faulty art: '" + std::string(name) + "' has no child '")) << name;
        tapAt(400, 240);
        advance(2000);
        runtime->stage().removeChild(screen.get());
        advance(1);
    }
}

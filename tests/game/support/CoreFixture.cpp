#include "game/support/CoreFixture.h"

#include "comms/LocallyStoredData.h"
#include "display/ContentLoader.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "levels/EpisodeInfo.h"
#include "screens/ClickText.h"

namespace core_test {

// The generated episodes name their levels by these class names, so the classes have to be
// registered for the game to find them.
RT_REGISTER_CLASS(core_TestLevel);
RT_REGISTER_CLASS(core_TestLevelB);
RT_REGISTER_CLASS(core_TestLevelC);

core_TestLevel::core_TestLevel() {
    graphics().beginFill(0x336633);
    graphics().drawRect(0, 60, 800, 420);
    graphics().endFill();
    auto cat = rt::make<rt::SimpleButton>();
    cat->graphics().beginFill(0xFF8800);
    cat->graphics().drawRect(-30, -30, 60, 60);
    cat->graphics().endFill();
    cat->name = "catBtn";
    cat->x = 600;
    cat->y = 300;
    catBtn = add(cat);
    catBtn->addEventListener(rt::Event::CLICK, this, &core_TestLevel::onCat);
}

// The listener goes first, so a second tap on the same cat cannot count or report another find.
void core_TestLevel::onCat(rt::Event&) {
    // The standard find: disarm, meow, catFound.
    catBtn->removeEventListener(rt::Event::CLICK, this, &core_TestLevel::onCat);
    ++finds;
    GameSingleton::getInstance()->meow();
    GameSingleton::getInstance()->catFound(mouseX(), mouseY());
}

// Class names repeat after three, so a fourth level is a core_TestLevel again. Without allHints
// only the first level of each episode gets a hint text: sizes {3, 1} give hints to two of four
// levels.
std::string testEpisodes(const std::vector<int>& sizes, bool allHints, int taps) {
    static const char* classes[] = {"core_TestLevel", "core_TestLevelB", "core_TestLevelC"};
    std::string xml = "<episodes>";
    for (size_t e = 0; e < sizes.size(); ++e) {
        xml += "<episode id=\"" + std::to_string(e) + "\" langid=\"58\" icon=\"MenuItem_1\" taps=\"" +
               std::to_string(taps) + "\" name=\"E" + std::to_string(e) + "\">";
        for (int l = 0; l < sizes[e]; ++l) {
            xml += std::string("<level id=\"") + classes[l % 3] + "\"";
            if (l == 0 || allHints) xml += " hintText=\"68\"";
            xml += "/>";
        }
        xml += "</episode>";
    }
    return xml + "</episodes>";
}

void copyDataDir(const testsupport::TempDir& to) {
    std::filesystem::copy(CATGAME_DATA_DIR, to.path(), std::filesystem::copy_options::recursive);
}

void CoreTest::resetSingletons() {
    bus.stop();
    bus.clear();
    GameTest::resetSingletons();
}

void CoreTest::watchBus() {
    bus.stop();
    bus.watch(game(),
              {ScreenEvent::CHANGE_SCREEN, ScreenEvent::MEOW, ScreenEvent::LEVEL_HAS_HINT,
               ScreenEvent::LEVEL_HAS_NO_HINT, ScreenEvent::PLAY_MUSIC, ScreenEvent::STOP_MUSIC, GameEvent::GAME_BEGIN,
               GameEvent::GAME_END, GameEvent::TRACK_PAGE, GameEvent::TRACK_EVENT, GameSingleton::SHOW_EXIT});
}

void CoreTest::startApp(bool accept, bool toHome) {
    ASSERT_TRUE(runtime->start("Main"));
    watchBus();
    if (accept && shell()->eula_mc && shell()->eula_mc->visible) tapPath("eula_mc/accept");
    if (toHome) advance(5100);
}

void CoreTest::useEpisodes(const std::vector<int>& sizes, bool allHints, int taps) {
    EpisodesFile f = parseEpisodesXml(testEpisodes(sizes, allHints, taps));
    ASSERT_TRUE(f.ok()) << f.error;
    game().configureEpisodes(f);
}

void CoreTest::tapPath(const std::string& path) {
    auto* o = runtime->stage().findPath(path);
    // The shell is tried second, so a path may start at one of its children, as in
    // "eula_mc/accept".
    if (!o && shell()) o = shell()->findPath(path);
    ASSERT_NE(o, nullptr) << path;
    tapOn(o);
}

void CoreTest::tapCat() {
    auto* l = level();
    ASSERT_NE(l, nullptr);
    tapOn(l->catBtn);
}

rt::DisplayObject* CoreTest::screen() const {
    // Null until the gate is accepted, because the shell has no content loader before then.
    return shell() && shell()->contentLoader ? shell()->contentLoader->content() : nullptr;
}

std::string CoreTest::screenName() const {
    auto* s = screen();
    if (!s) return "";
    auto id = rt::classOfObject(s);
    return id ? id->name : s->className();
}

core_TestLevel* CoreTest::level() const {
    auto* gs = dynamic_cast<rt::DisplayObjectContainer*>(screen());
    if (!gs) return nullptr;
    // The level sits in a ContentLoader that is the game screen's first child; where either cast
    // fails, the result is null.
    auto* host = dynamic_cast<ContentLoader*>(gs->getChildAt(0));
    return host ? dynamic_cast<core_TestLevel*>(host->content()) : nullptr;
}

std::string CoreTest::hudText(const char* field) const {
    auto* hud = game().textField;
    auto* tf = hud ? hud->child<rt::TextField>(field) : nullptr;
    return tf ? tf->text() : "<none>";
}

int CoreTest::hudFrame(const char* clip) const {
    auto* hud = game().textField;
    auto* mc = hud ? hud->child<rt::MovieClip>(clip) : nullptr;
    return mc ? mc->currentFrame() : -1;
}

nlohmann::json CoreTest::stored(const std::string& key, const std::string& record) {
    // The arguments swap places: the key comes first here and the record first there.
    return Tester::stored(record, key);
}

int CoreTest::count(const std::string& busEvent) const { return bus.count(busEvent); }

}  // namespace core_test

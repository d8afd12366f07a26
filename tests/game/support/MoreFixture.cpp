#include "game/support/MoreFixture.h"

#include "display/ContentLoader.h"
#include "localisation/Localise.h"
#include "screens/GenericPopup.h"

namespace more_test {

void MoreTest::startWith(const std::vector<int>& sizes, bool allHints, int taps) {
    startApp();
    // A failed assertion leaves only this function: the episodes stay unreplaced and the test body
    // still goes on.
    ASSERT_EQ(screenName(), "HomeScreen");
    useEpisodes(sizes, allHints, taps);
}

void MoreTest::playEpisode(int index) {
    game().startFromEpisode(index);
    advance(20);
    // The loop ends once no test level is shown. The bound of 50 stops a level that never ends
    // from hanging the test, so longer episodes are not played through.
    for (int guard = 0; guard < 50 && level(); ++guard) {
        tapCat();
        advance(1700);
    }
}

rt::DisplayObject* MoreTest::inner() const {
    auto* gs = dynamic_cast<rt::DisplayObjectContainer*>(screen());
    if (!gs || screenName() != "GameScreen" || gs->numChildren() == 0) return nullptr;
    auto* host = dynamic_cast<ContentLoader*>(gs->getChildAt(0));
    return host ? host->content() : nullptr;
}

std::string MoreTest::innerName() const {
    auto* s = inner();
    if (!s) return "";
    auto id = rt::classOfObject(s);
    return id ? id->name : s->className();
}

void MoreTest::advanceToFrame(const rt::MovieClip* clip, int frame, std::int64_t limitMs) {
    ASSERT_NE(clip, nullptr);
    // A clip already at or past the frame costs no time. With a limit of 20000 the wait fails
    // after 4000 steps of 5 ms.
    for (std::int64_t t = 0; clip->currentFrame() < frame; t += 5) {
        ASSERT_LT(t, limitMs) << "frame " << frame << " not reached; at " << clip->currentFrame();
        advance(5);
    }
}

bool MoreTest::busyShown() const {
    auto& busy = game().loaderAnim;
    return busy && busy->parent() != nullptr;
}

std::vector<std::string> MoreTest::popupTexts() const {
    std::vector<std::string> out;
    for (auto& c : runtime->stage().children())
        if (auto* p = dynamic_cast<GenericPopup*>(c.get()))
            out.push_back(p->title_txt->text() + "|" + p->data_txt->text());
    return out;
}

bool MoreTest::storedLocked(int episode) {
    auto list = stored("locked_ep");
    // An episode with no stored entry counts as locked, and so does any entry other than a plain
    // false.
    if (!list.is_array() || episode >= static_cast<int>(list.size())) return true;
    return list[episode] != false;
}

std::vector<std::string> MoreTest::unfitTexts(const rt::DisplayObject* root) {
    std::vector<std::string> out;
    std::function<void(const rt::DisplayObject*, const std::string&)> walk = [&](const rt::DisplayObject* o,
                                                                                 const std::string& path) {
        if (!o->visible) return;
        if (auto* t = dynamic_cast<const rt::TextField*>(o)) {
            if (t->text().empty()) return;
            double width = t->textWidth();
            double height = t->textHeight();
            bool fits = width <= t->boxWidth + 0.5 && height <= t->boxHeight + t->fittedFontSize() * 0.3;
            if (t->autoSize() != rt::TextField::AutoSize::NONE) fits = width <= t->boxWidth + 0.5;
            if (!fits)
                out.push_back(path + " '" + t->text() + "' " + std::to_string(width) + "x" + std::to_string(height) +
                              " in " + std::to_string(t->boxWidth) + "x" + std::to_string(t->boxHeight));
            return;
        }
        if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(o))
            for (auto& ch : c->children()) walk(ch.get(), path + "/" + (ch->name.empty() ? "?" : ch->name));
    };
    walk(root, root->name);
    return out;
}

}  // namespace more_test

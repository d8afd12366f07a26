#include "components/ui/menu/MenuItem.h"

#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"

namespace {
// Read afresh on the frame that shows them, so checked only.
const rt::ArtContract<MenuItem> kItemArt({{"btn", 2},
                                          {"btn/btn_txt", 2, rt::ArtKind::TEXT},
                                          {"gift_status", 1},
                                          {"level_locked_txt", 1, rt::ArtKind::TEXT},
                                          {"title_text", 1, rt::ArtKind::TEXT}},
                                         2);
// The first tile writes no locked text.
const rt::ArtContract<MenuItem> kFirstItemArt(
    {{"btn", 2}, {"btn/btn_txt", 2, rt::ArtKind::TEXT}, {"gift_status", 1}, {"title_text", 1, rt::ArtKind::TEXT}}, 2);
}  // namespace

MenuItem::MenuItem(const std::string& symbol) : rt::MovieClip(symbol) {
    addEventListener(CUSTOM_CLICK, this, &MenuItem::onCustomClick);
}

MenuItem::~MenuItem() = default;

// A locked tile (frame 1) shows no btn.
rt::MovieClip* MenuItem::btn() const { return child<rt::MovieClip>("btn"); }
rt::MovieClip* MenuItem::gift_status() const { return rt::lookupChild<rt::MovieClip>(*this, "gift_status"); }
rt::TextField* MenuItem::level_locked_txt() const { return rt::lookupChild<rt::TextField>(*this, "level_locked_txt"); }
rt::TextField* MenuItem::title_text() const { return rt::lookupChild<rt::TextField>(*this, "title_text"); }

void MenuItem::onCustomClick() { dispatchEvent(MENU_CLICK); }

bool MenuItem::playArmed() const {
    auto* b = btn();
    return b && b->visible &&
           b->hasListener(rt::Event::CLICK, const_cast<MenuItem*>(this), &MenuItem::handleMouseClick);
}

void MenuItem::lockedFrame(bool writeLockedText) {
    // Holds the playhead; without it the clip could play on into the open frame.
    stop();
    if (writeLockedText) {
        if (auto* t = level_locked_txt()) t->setText(Localise::getText("57"));
    }
}

// The button is looked up here and not in the constructor, because it exists only on this frame.
void MenuItem::openFrame() {
    stop();
    rt::stage().inputMode = "touchPoint";
    if (auto* b = rt::lookupChild<rt::MovieClip>(*this, "btn")) {
        b->setButtonMode(true);
        // The handler is virtual, so this also reaches MenuItem_1's override although the base
        // method is named.
        b->addEventListener(rt::Event::CLICK, this, &MenuItem::handleMouseClick);
        if (auto* t = rt::lookupChild<rt::TextField>(*b, "btn_txt")) t->setText(Localise::getText("213"));
    }
}

void MenuItem::handleMouseClick(rt::MouseEvent&) { dispatchEvent(CUSTOM_CLICK); }

MenuItem_1::MenuItem_1() : MenuItem("MenuItem_1") {
    addFrameScript(1, [this] { lockedFrame(false); });
    addFrameScript(2, [this] { openFrame(); });
}

MenuItem_1::~MenuItem_1() = default;

void MenuItem_1::handleMouseClick(rt::MouseEvent&) {
    epDebug_.show("ep 1 continue button clicked");
    dispatchEvent(MENU_CLICK);
}

#define MENU_ITEM_IMPL(N)                                     \
    MenuItem_##N::MenuItem_##N() : MenuItem("MenuItem_" #N) { \
        addFrameScript(1, [this] { lockedFrame(true); });     \
        addFrameScript(2, [this] { openFrame(); });           \
    }                                                         \
    RT_REGISTER_CLASS_ART(MenuItem_##N, kItemArt);
MENU_ITEM_IMPL(2)
MENU_ITEM_IMPL(3)
MENU_ITEM_IMPL(4)
MENU_ITEM_IMPL(5)
MENU_ITEM_IMPL(6)
MENU_ITEM_IMPL(7)
MENU_ITEM_IMPL(8)
MENU_ITEM_IMPL(9)
MENU_ITEM_IMPL(10)
MENU_ITEM_IMPL(11)
MENU_ITEM_IMPL(12)
MENU_ITEM_IMPL(13)
MENU_ITEM_IMPL(14)
MENU_ITEM_IMPL(15)
MENU_ITEM_IMPL(16)
#undef MENU_ITEM_IMPL

RT_REGISTER_CLASS_ART(MenuItem_1, kFirstItemArt);

/*
 * Builds a list of entries from the arrays its owner fills and shows one entry's tile at a time in
 * one of three rotating holders. The constructor binds the art and sets up the lives part; init,
 * on arrival on the stage, arms the buttons, builds the entries and places the first tile, so the
 * arrays must be filled before that. An arrow runs slide, which ignores further arrows until the
 * arriving tile's tween ends. The lives part works apart from the tiles: timer end, app activation
 * and video reward all lead to setLifeData, which redraws it from GameSingleton.
 */
#include "components/ui/menu/HorizontalFullscreenMenu.h"

#include "OfflineTimerSystem/OfflineTimer.h"
#include "OfflineTimerSystem/TimerText.h"
#include "comms/GameSingleton.h"
#include "components/ui/button/CustomButton.h"
#include "components/ui/menu/MenuItem.h"
#include "levels/LevelController.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"
#include "screens/ClickText.h"

namespace {
constexpr int FULL_TEXT_CHECK_MS = 100;
constexpr double STAGE_W = rt::Stage::WIDTH, STAGE_H = rt::Stage::HEIGHT;
constexpr double ENTRY_DEFAULT_X = 820, EXIT_DEFAULT_X = -600;

// Drops the fraction towards zero: 12.5 becomes 12 and -12.5 becomes -12.
std::int32_t toInt(double v) { return static_cast<std::int32_t>(v); }

const rt::ArtContract<HorizontalFullscreenMenu> kArt{{
    {"rightButton", &HorizontalFullscreenMenu::rightButton},
    {"leftButton", &HorizontalFullscreenMenu::leftButton},
    {"home_btn", &HorizontalFullscreenMenu::home_btn},
    {"store_btn", &HorizontalFullscreenMenu::store_btn},
    {"episodes_title", &HorizontalFullscreenMenu::episodes_title},
    {"lifeDisplay", &HorizontalFullscreenMenu::lifeDisplay},
    {"lifeDisplay/txt", &HorizontalFullscreenMenu::lifeText},
    {"timerDisplay", &HorizontalFullscreenMenu::timerDisplay},
    {"ad_btn", &HorizontalFullscreenMenu::ad_btn},
}};
}  // namespace

RT_REGISTER_CLASS_ART(HorizontalFullscreenMenu, kArt);

HorizontalFullscreenMenu::HorizontalFullscreenMenu()
    : rt::MovieClip("HorizontalFullscreenMenu"), video_(RewardedVideo::LIFE, this) {
    // The binding fills the child pointers, which the lines below use without a null check, so it
    // has to come first.
    standIns_ = kArt.bind(*this);
    store_btn->setButtonMode(true);
    ad_btn->setButtonMode(true);
    video_.onRewarded = [this](const RewardNotice& n) { onLifeReward(n); };

    // The lives part, at once.
    ad_btn->visible = false;
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &HorizontalFullscreenMenu::init);
    episodes_title->setText(Localise::getText("212"));
    auto* gs = GameSingleton::getInstance();
    if (gs->OT) gs->OT->readAlarm(timerDisplay);
    timerDisplay->addEventListener(TimerText::TIMER_COMPLETE, this, &HorizontalFullscreenMenu::onTimerComplete);
    showLives();
    if (gs->life() < gs->maxLives) {
        ad_btn->visible = true;
        if (gs->adLoaded) armAd(true);
    } else {
        timerDisplay->showFull();
    }
    rt::Runtime::get().app().addEventListener(rt::Event::ACTIVATE, this, &HorizontalFullscreenMenu::onActivate);
    rt::setTimeout([this] { fullTextCheck(); }, FULL_TEXT_CHECK_MS, this);
}

// The app object outlives the menu, so its listener is taken off by hand. The tweens work on raw
// holder pointers and are ended while holders_ still owns the sprites.
HorizontalFullscreenMenu::~HorizontalFullscreenMenu() {
    if (rt::Runtime::exists())
        rt::Runtime::get().app().removeEventListener(rt::Event::ACTIVATE, this, &HorizontalFullscreenMenu::onActivate);
    for (auto& h : holders_)
        if (h) rt::Tween::killTweensOf(h.get());
}

// Gives nullptr for an index outside the list, which includes every index while the list is empty.
const HorizontalFullscreenMenu::Entry* HorizontalFullscreenMenu::currentItem() const {
    if (_currentItem < 0 || _currentItem >= static_cast<int>(_itemsArray.size())) return nullptr;
    return &_itemsArray[_currentItem];
}

// The tile is the holder's first child. A holder whose tile could not be made is empty and gives
// nullptr.
MenuItem* HorizontalFullscreenMenu::tileIn(int slot) const {
    auto* h = holder(slot);
    if (!h || h->numChildren() == 0) return nullptr;
    return dynamic_cast<MenuItem*>(h->getChildAt(0));
}

void HorizontalFullscreenMenu::init() {
    if (inited_) return;  // placed on the stage once
    inited_ = true;
    listenArrows(true);
    home_btn->addEventListener(rt::Event::CLICK, this, &HorizontalFullscreenMenu::onHome);
    store_btn->addEventListener(rt::Event::CLICK, this, &HorizontalFullscreenMenu::onStore);
    buildEntries();
    firstLoad();
}

// The two arrays run in parallel: three items with locks {0, 1} become open, locked, open, since
// an item past the end of the lock array is open.
void HorizontalFullscreenMenu::buildEntries() {
    _itemsArray.clear();
    for (size_t i = 0; i < MENU_ITEMS_ARR.size(); ++i) {
        Entry e;
        e.itemCount = static_cast<int>(i);
        e.linkage = MENU_ITEMS_ARR[i];
        e.count = static_cast<int>(i) + 1;
        e.lock = i < MENU_LOCK_ARR.size() && MENU_LOCK_ARR[i] == 1;
        _itemsArray.push_back(e);
    }
}

// Finds the entry just before the first locked one: locks 0, 0, 1 give index 1. A locked first
// entry gives 0, and so does a list without locks.
int HorizontalFullscreenMenu::getLastUnlockedLvl() const {
    for (size_t i = 0; i < _itemsArray.size(); ++i)
        if (_itemsArray[i].lock) return i == 0 ? 0 : static_cast<int>(i) - 1;
    return 0;
}

// Adds or removes only the menu's own CUSTOM_CLICK listeners. This is how slide shuts out the
// arrows while tiles move; the buttons' frames are left to enableDisableButtons.
void HorizontalFullscreenMenu::listenArrows(bool on) {
    for (auto [button, fn] : {std::pair{rightButton, &HorizontalFullscreenMenu::nextSlide},
                              std::pair{leftButton, &HorizontalFullscreenMenu::prevSlide}}) {
        if (!button) continue;
        if (on) button->addEventListener(CustomButton::CUSTOM_CLICK, this, fn);
        else button->removeEventListener(CustomButton::CUSTOM_CLICK, this, fn);
    }
}

// Starts the slot rotation over: slot 0 shows the tile and slot 1 is next. It also fixes the rest
// position, on which later slides depend.
void HorizontalFullscreenMenu::firstLoad() {
    int index = getLastUnlockedLvl();
    _currentItem = index;
    _currentHolder = 0;
    _nextAvailableHolder = 1;
    if (!_itemsArray.empty()) {
        setupTile(index, 0);
        auto* h = holders_[0].get();
        // Worked out only while both values are 0, so a position set by the owner wins. A holder
        // 200 narrower than the stage rests at x 100.
        if (MENU_ITEM_REST_X == 0 && MENU_ITEM_REST_Y == 0) {
            MENU_ITEM_REST_X = toInt((STAGE_W - h->width()) * 0.5);
            MENU_ITEM_REST_Y = toInt((STAGE_H - h->height()) * 0.5);
        }
        h->x = MENU_ITEM_REST_X;
        h->y = MENU_ITEM_REST_Y;
        holderRef = h;
    } else {
        debug_.show("no episodes to show");
    }
    enableDisableButtons();
}

void HorizontalFullscreenMenu::setupTile(int index, int slot) {
    // Every use of a slot gets a fresh holder; the old one, if any, is dropped with its tile.
    if (holders_[slot] && holders_[slot]->parent()) holders_[slot]->parent()->removeChild(holders_[slot].get());
    holders_[slot] = std::make_shared<rt::Sprite>();
    holders_[slot]->name = "screenHolder_" + std::to_string(slot);
    addChild(holders_[slot]);

    const Entry& entry = _itemsArray[index];
    auto made = rt::ClassRegistry::get().create(entry.linkage);
    auto tile = std::dynamic_pointer_cast<MenuItem>(made);
    // The empty holder stays in its slot, so a slide still has something to move and tileIn
    // reports no tile.
    if (!tile) {
        debug_.show("episode " + std::to_string(index) + " has no tile class");
        return;
    }
    auto* gs = GameSingleton::getInstance();
    if (auto* t = tile->title_text(); t && gs->_levelController)
        t->setText(Localise::getText(gs->_levelController->getEpisodeNameLanguageID(index)));
    if (auto* badge = tile->gift_status()) {
        // The index counts from 0 and this lookup from 1, so index 2 asks for episode 3. No status
        // and the text "null" both hide the badge.
        auto status = gs->checkIfToyCollectedForEP(index + 1);
        if (!status || *status == "null") badge->visible = false;
        else if (*status == "locked" || *status == "available") badge->gotoAndStop(1);
        else if (*status == "unlocked") badge->gotoAndStop(2);
    }
    tile->addEventListener(MENU_CLICK, this, &HorizontalFullscreenMenu::onTileClick);
    // The frame decides which MenuItem script applies: lockedFrame on 1, openFrame with its play
    // button on 2.
    tile->gotoAndStop(entry.lock ? 1 : 2);
    holders_[slot]->addChild(tile);
}

// Fills in the off-stage positions, taking a pair of zeros as unset. The exit height copies the
// rest height, so firstLoad must have run before.
void HorizontalFullscreenMenu::ensureDefaults(double arrivingHeight) {
    if (MENU_ITEM_ENTRY_X == 0 && MENU_ITEM_ENTRY_Y == 0) {
        MENU_ITEM_ENTRY_X = toInt(ENTRY_DEFAULT_X);
        MENU_ITEM_ENTRY_Y = toInt((STAGE_H - arrivingHeight) * 0.5);
    }
    if (MENU_ITEM_EXIT_X == 0 && MENU_ITEM_EXIT_Y == 0) {
        MENU_ITEM_EXIT_X = toInt(EXIT_DEFAULT_X);
        MENU_ITEM_EXIT_Y = MENU_ITEM_REST_Y;
    }
}

void HorizontalFullscreenMenu::nextSlide() { slide(+1); }
void HorizontalFullscreenMenu::prevSlide() { slide(-1); }

// Moves one entry forward (+1) or back (-1). The current index and slots change at once, before
// the tweens run, so a tap during the slide is judged against the arriving tile.
void HorizontalFullscreenMenu::slide(int dir) {
    listenArrows(false);
    int target = _currentItem + dir;
    if (target < 0 || target >= static_cast<int>(_itemsArray.size())) {
        listenArrows(true);  // nothing moves, so nothing would hear the arrows again
        return;
    }
    // With slot 0 shown and 1 next, a slide makes 0 the leaving slot, 1 the current one and 2 the
    // next; the slide after that uses 1, 2 and 0. Three slots keep setupTile from replacing the
    // holder that is still leaving.
    _prevHolder = _currentHolder;
    _currentHolder = _nextAvailableHolder;
    _currentItem = target;
    setupTile(_currentItem, _currentHolder);
    rt::Sprite* arriving = holders_[_currentHolder].get();
    rt::Sprite* leaving = holders_[_prevHolder].get();
    holderRef = arriving;
    _nextAvailableHolder = (_nextAvailableHolder + 1) % 3;
    ensureDefaults(arriving->height());

    // Going back swaps the two ends: with the default positions the tile comes in from -600 and
    // the old one leaves towards 820.
    double fromX = dir > 0 ? MENU_ITEM_ENTRY_X : MENU_ITEM_EXIT_X;
    double fromY = dir > 0 ? MENU_ITEM_ENTRY_Y : MENU_ITEM_EXIT_Y;
    double awayX = dir > 0 ? MENU_ITEM_EXIT_X : MENU_ITEM_ENTRY_X;
    double awayY = dir > 0 ? MENU_ITEM_EXIT_Y : MENU_ITEM_ENTRY_Y;
    arriving->x = fromX;
    arriving->y = fromY;
    // The tween callbacks capture this, so they test the token first and do nothing once the menu
    // is gone.
    auto alive = aliveToken();

    rt::TweenVars in;
    in.x = MENU_ITEM_REST_X;
    in.y = MENU_ITEM_REST_Y;
    in.onComplete = [this, alive] {
        if (alive.expired()) return;
        // The only point where a slide that did start gives the arrows back; redrawMenu, which
        // ends tweens early, has to do it itself.
        listenArrows(true);
    };
    rt::Tween::to(arriving, SLIDE_SECONDS, std::move(in));

    if (leaving && leaving != arriving) {
        rt::TweenVars out;
        out.x = awayX;
        out.y = awayY;
        out.onComplete = [this, alive, leaving] {
            if (alive.expired()) return;
            // Takes the old holder off the display only; holders_ keeps the sprite until its slot
            // is used again. The parent test covers a holder that has already been removed.
            if (leaving->parent() == this) removeChild(leaving);
        };
        rt::Tween::to(leaving, SLIDE_SECONDS, std::move(out));
    }
    enableDisableButtons();
}

// Shuts the arrow that would leave the list: with three entries, index 2 gives 3 < 3, so the right
// button is disabled. An empty list disables both.
void HorizontalFullscreenMenu::enableDisableButtons() {
    int n = static_cast<int>(_itemsArray.size());
    leftButton->setEnableButton(_currentItem > 0);
    rightButton->setEnableButton(_currentItem + 1 < n);
}

void HorizontalFullscreenMenu::onTileClick(rt::Event& e) {
    // Only the tile shown (or arriving) starts its episode, and only when it is open.
    auto* tile = dynamic_cast<MenuItem*>(e.currentTarget());
    if (!tile || tile != tileIn(_currentHolder)) {
        debug_.show("tap on a leaving tile ignored");
        return;
    }
    const Entry* entry = currentItem();
    if (!entry || entry->lock) {
        debug_.show("tap on a locked tile ignored");
        return;
    }
    if (auto* gs = GameSingleton::getInstance(); gs->textField) gs->textField->updateAllFields();
    // Sent from the menu itself, with currentItem() still giving the tapped entry to whoever
    // listens.
    dispatchEvent(MENU_CLICK);
}

// Shows one more than the stored value, so a stored 2 reads as "3"; the cast drops a fraction
// before the addition.
void HorizontalFullscreenMenu::showLives() {
    lifeText->setText(std::to_string(static_cast<long long>(GameSingleton::getInstance()->life()) + 1));
}

void HorizontalFullscreenMenu::armAd(bool on) {
    adArmed_ = on;
    if (on) ad_btn->addEventListener(rt::Event::CLICK, this, &HorizontalFullscreenMenu::onAdTap);
    else ad_btn->removeEventListener(rt::Event::CLICK, this, &HorizontalFullscreenMenu::onAdTap);
}

// Redraws the whole lives part from the current state and may be called again at will by the
// timer, activation and reward handlers. The alarm is read first, so that with full lives
// stopTimer and showFull have the last word on the display.
void HorizontalFullscreenMenu::setLifeData() {
    auto* gs = GameSingleton::getInstance();
    if (gs->OT) gs->OT->readAlarm(timerDisplay);
    if (gs->life() < gs->maxLives) {
        ad_btn->visible = true;
        if (gs->adLoaded) armAd(true);
    } else {
        ad_btn->visible = false;
        timerDisplay->stopTimer();
        timerDisplay->showFull();
    }
    showLives();
}

// Runs once, shortly after construction, and writes the text only into a field that is still empty
// while lives stand exactly at the maximum.
void HorizontalFullscreenMenu::fullTextCheck() {
    auto* gs = GameSingleton::getInstance();
    if (timerDisplay->txt && timerDisplay->txt->text().empty() && gs->life() == gs->maxLives)
        timerDisplay->txt->setText(Localise::getText("247"));
}

// Stops the running countdown before setLifeData reads the alarm again, so the display follows the
// alarm and not the count from before.
void HorizontalFullscreenMenu::onActivate() {
    timerDisplay->stopTimer();
    setLifeData();
}

void HorizontalFullscreenMenu::onTimerComplete() { setLifeData(); }

void HorizontalFullscreenMenu::onAdTap(rt::MouseEvent&) {
    if (!RewardedVideo::available()) return;
    video_.request();
}

// Only a notice for this menu's own request adds lives, and only below the maximum. The refresh
// and the hiding of the loader happen for every notice that arrives here.
void HorizontalFullscreenMenu::onLifeReward(const RewardNotice& n) {
    auto* gs = GameSingleton::getInstance();
    if (video_.isOwn(n) && gs->life() < gs->maxLives) gs->setLife(addClamped(gs->life(), n.amount));
    if (gs->OT) gs->OT->removeLifeRegenerationTimer();
    setLifeData();
    gs->hideLoader();
}

void HorizontalFullscreenMenu::onHome(rt::MouseEvent&) {
    // Holds the menu for the rest of the handler, in case the screen change lets go of it.
    auto keep = self();
    auto* gs = GameSingleton::getInstance();
    gs->changeScreenTo("HomeScreen");
    if (gs->OT) gs->OT->stopTimer();
}

void HorizontalFullscreenMenu::onStore(rt::MouseEvent&) {
    auto keep = self();
    auto* gs = GameSingleton::getInstance();
    gs->changeScreenTo("StoreScreen");
    if (gs->OT) gs->OT->stopTimer();
}

// Rebuilds the carousel from the arrays as they are now, so changed locks show after this call.
// Tweens end before their holders are released, as they work on raw pointers. A slide cut short
// never reaches its onComplete, hence the arrows are switched on here.
void HorizontalFullscreenMenu::redrawMenu() {
    for (auto& h : holders_) {
        if (!h) continue;
        rt::Tween::killTweensOf(h.get());
        if (h->parent() == this) removeChild(h.get());
        h.reset();
    }
    listenArrows(true);
    buildEntries();
    firstLoad();
}

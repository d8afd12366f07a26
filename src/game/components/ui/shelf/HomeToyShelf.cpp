#include "components/ui/shelf/HomeToyShelf.h"

#include <charconv>
#include <vector>

#include "clips/shelf/ShelfClips.h"
#include "comms/GameSingleton.h"
#include "levels/EpisodeInfo.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"

namespace {
// Collects the movie clips among the direct children and skips the rest. A null holder gives an
// empty list, so the remove methods can loop without a check.
std::vector<rt::MovieClip*> clipsOf(rt::MovieClip* holder) {
    std::vector<rt::MovieClip*> out;
    if (!holder) return out;
    for (auto& c : holder->children())
        if (auto* clip = dynamic_cast<rt::MovieClip*>(c.get())) out.push_back(clip);
    return out;
}

// The 1-based episode number of a toy; nullopt for text that is no number.
std::optional<int> episodeNumber(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits with at most a leading minus: "12" gives 12, while "12a" and
    // an empty text give nullopt.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// With fewer open episodes than this, no toy is shown as missing.
constexpr int MIN_OPEN_FOR_MISSING = 3;
}  // namespace

HomeToyShelf::HomeToyShelf() { setClassName("HomeToyShelf"); }

HomeToyShelf::~HomeToyShelf() = default;

// The holders are filled before the events are added, since those methods only reach clips already
// in place.
void HomeToyShelf::attach(HomeScreen& home) {
    home_ = &home;
    fillHolder(home.toys, TOYS_ART);
    fillHolder(home.gifts, GIFTS_ART);
    if (home.toys)
        home.toys->addEventListener(ToysHolder_752::TOY_ANIMATION_COMPLETE, this,
                                    &HomeToyShelf::handleToyAnimationComplete);
    addToyEvents();
    addGiftEvents();
}

void HomeToyShelf::detach() {
    removeToyEvents();
    removeGiftEvents();
}

// The home art draws the holders; the toys and boxes are this area's art, placed into a
// holder under their own names unless the holder already has a child so named.
void HomeToyShelf::fillHolder(rt::MovieClip* holder, const char* artSymbol) {
    if (!holder || !rt::Runtime::exists() || !rt::Runtime::get().art().has(artSymbol)) return;
    auto source = rt::make<rt::MovieClip>(artSymbol);
    // A copy of the list, because removeChild changes the source's own children during the loop;
    // it also keeps each part alive between its two parents.
    std::vector<rt::DisplayPtr> parts(source->children().begin(), source->children().end());
    for (auto& part : parts) {
        if (!part->name.empty() && holder->getChildByName(part->name)) continue;
        source->removeChild(part.get());
        // Cuts the part's record of its old placement, as source lasts only until this function
        // returns.
        part->placementIndex = -1;
        part->placedBy = nullptr;
        holder->addChild(part);
    }
}

// Counts each unlocked episode, wherever it stands in the list.
int HomeToyShelf::openEpisodes() {
    int n = 0;
    for (const auto& ep : GameSingleton::getInstance()->getEpisodeData())
        if (!ep.locked) ++n;
    return n;
}

const ToyInfo* HomeToyShelf::toyNamed(const std::string& instance) {
    for (const auto& toy : GameSingleton::getInstance()->toyList)
        if (toy.instance == instance) return &toy;
    return nullptr;
}

const ToyInfo* HomeToyShelf::toyOfBox(const std::string& giftBox) {
    for (const auto& toy : GameSingleton::getInstance()->toyList)
        if (toy.gift_box == giftBox) return &toy;
    return nullptr;
}

void HomeToyShelf::addToyEvents() {
    if (!home_ || !home_->toys) return;
    const int n = openEpisodes();
    for (auto* toy : clipsOf(home_->toys)) {
        // Comes before the lookup, so a toy absent from the list still hears taps but keeps the
        // frame it has.
        toy->addEventListener(rt::Event::CLICK, this, &HomeToyShelf::handleToyClick);
        const ToyInfo* info = toyNamed(toy->name);
        if (!info) continue;
        auto episode = episodeNumber(info->episode_id);
        // With 4 open episodes, the toy of episode 4 is missing (3 < 4) and that of episode 5
        // stays neutral (4 < 4 fails). With 2 open, every toy passes as neutral here.
        bool missing = episode && *episode - 1 < n && n >= MIN_OPEN_FOR_MISSING;
        toy->gotoAndStop(missing ? HomeToyClip::MISSING : HomeToyClip::NEUTRAL);
        // Set last, so an unlocked toy shows as collected whatever the episode count chose.
        if (info->status == ToyInfo::UNLOCKED) toy->gotoAndStop(HomeToyClip::COLLECTED);
    }
}

void HomeToyShelf::removeToyEvents() {
    if (!home_) return;
    for (auto* toy : clipsOf(home_->toys))
        toy->removeEventListener(rt::Event::CLICK, this, &HomeToyShelf::handleToyClick);
}

// Shows and arms only the boxes whose toy is ready to be collected; the others are hidden,
// including a box that belongs to no toy.
void HomeToyShelf::addGiftEvents() {
    if (!home_ || !home_->gifts) return;
    if (GameSingleton::getInstance()->toyList.empty()) return;  // the boxes stay as drawn
    for (auto* box : clipsOf(home_->gifts)) {
        const ToyInfo* info = toyOfBox(box->name);
        if (info && info->status == ToyInfo::AVAILABLE) {
            box->visible = true;
            box->gotoAndStop(Box_collectAnim_Belt01_921::WAITING);
            box->addEventListener(rt::Event::CLICK, this, &HomeToyShelf::handleGiftClick);
        } else {
            box->visible = false;
        }
    }
}

void HomeToyShelf::removeGiftEvents() {
    if (!home_) return;
    // A box without a toy is never armed by addGiftEvents, so it can be passed over.
    for (auto* box : clipsOf(home_->gifts))
        if (toyOfBox(box->name)) box->removeEventListener(rt::Event::CLICK, this, &HomeToyShelf::handleGiftClick);
}

// The popup opens even when there is no lock text for the toy; its text field, if found, is then
// emptied.
void HomeToyShelf::showLockText(const std::string& toyName) {
    auto* popup = home_ ? home_->locked_toy_popup : nullptr;
    if (!popup) return;
    if (auto* text = rt::lookupChild<rt::TextField>(*popup, "lock_text"))
        text->setText(GameSingleton::getInstance()->getLockTextForToyName(toyName).value_or(""));
    popup->visible = true;
}

void HomeToyShelf::handleToyClick(rt::MouseEvent& e) {
    auto* toy = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!toy || !home_) return;
    switch (toy->currentFrame()) {
    case HomeToyClip::MISSING: showLockText(toy->name); break;
    case HomeToyClip::MISSING_SHOWN:
        showLockText(toy->name);
        toy->gotoAndStop(HomeToyClip::MISSING);
        break;
    case HomeToyClip::COLLECTED:
        if (home_->cat_idle) home_->cat_idle->visible = false;
        toy->play();
        removeToyEvents();
        removeGiftEvents();
        break;
    default: break;
    }
}

void HomeToyShelf::handleGiftClick(rt::MouseEvent& e) {
    auto* box = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!box || !home_) return;
    box->play();
    // Kept on the home screen for giftOpenAnimationComplete, which finds the toy by this name once
    // the box has opened. With no gift it is empty, and no toy is changed then.
    home_->gift_name = GameSingleton::getInstance()->unlockGift(box->name).value_or("");
    debug_.show("opening " + box->name + " for '" + home_->gift_name + "'");
    removeToyEvents();
    removeGiftEvents();
}

void HomeToyShelf::handleToyAnimationComplete(rt::Event&) {
    if (!home_) return;
    if (home_->cat_idle) home_->cat_idle->visible = true;
    addToyEvents();
    addGiftEvents();
}

// Ends what handleGiftClick began. A null box is accepted and only skips the hiding.
void HomeToyShelf::giftOpenAnimationComplete(rt::DisplayObject* box) {
    if (!home_) return;
    if (box) {
        box->visible = false;
        box->removeEventListener(rt::Event::CLICK, this, &HomeToyShelf::handleGiftClick);
    }
    if (!home_->gift_name.empty() && home_->toys)
        if (auto* toy = rt::lookupChild<rt::MovieClip>(*home_->toys, home_->gift_name))
            toy->gotoAndStop(HomeToyClip::OPENED);
    // Reads the toy list again; the box just hidden comes back only if its toy is still marked
    // available.
    addToyEvents();
    addGiftEvents();
}

RT_REGISTER_CLASS(HomeToyShelf);

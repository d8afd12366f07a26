#include "levels/location/LocationScene.h"

#include <algorithm>

#include "clips/location/LocationClips.h"
#include "levels/scene/SceneTable.h"
#include "runtime/Loader.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "utils/random/RandomNumber.h"

namespace {

void readRow(RowFields& f, LocationRow& r) {
    f.texts("listed", r.listed);
    f.text("hiding", r.hiding);
    f.whole("toyClip", r.toyClip, 0);
    f.texts("alsoNeeds", r.alsoNeeds);
    f.flag("hideAunty3", r.hideAunty3);
    f.flag("stopTimeline", r.stopTimeline);
    f.flag("debugOn", r.debugOn);
    f.text("initLog", r.initLog);
    f.text("initLogFrameOf", r.initLogFrameOf);
    f.text("findLog", r.findLog);
    f.text("changeLevelLog", r.changeLevelLog);
    f.text("toyLog", r.toyLog);
    // The hiding object must be listed because init finds it through listedObject. With "bed" and
    // "lamp" listed, hiding in "sofa" is refused; an empty hiding name is accepted for scenes that
    // arm their own cat.
    if (r.listed.empty()) f.fail("lists no object");
    else if (!r.hiding.empty() && std::find(r.listed.begin(), r.listed.end(), r.hiding) == r.listed.end())
        f.fail("hides the cat in '" + r.hiding + "', which it does not list");
}

}  // namespace

// One class per row whose hiding object holds the cat; the others have code of their own.
SceneTable<LocationRow> locationScenes({.file = "levels/location.json",
                                        .read = readRow,
                                        .make =
                                            [](const LocationRow& r) { return std::make_shared<LocationScene>(r.id); },
                                        .needs = [](const LocationRow& r) { return locationNeeds(r.id); },
                                        .hasClass = [](const LocationRow& r) { return !r.hiding.empty(); }});

// ---- the symbols that add no code --------------------------------------------------------

namespace {

// CarParking's cars, cp_1 to cp_5.
std::string carName(int i) { return "cp_" + std::to_string(i); }

// The symbol that an art symbol places under an instance name on a frame; empty for none.
std::string placedOn(const rt::ArtLibrary& art, const std::string& owner, const std::string& name, int frame) {
    const rt::Symbol* s = art.find(owner);
    if (!s) return {};
    for (const auto& p : s->children)
        if (p.name == name && p.from <= frame && frame <= p.to && !p.symbol.empty()) return p.symbol;
    return {};
}

// The location art's symbols of two kinds, registered from the rows and the art as each
// runtime reads them: a symbol that a row's scene places and that gives what an
// InteractiveObject reads (an iObj on each of its three frames) is a tappable object, and the
// clip that a tappable object (the class's own symbol too) or one of CarParking's cars shows
// on its empty frame is an empty animation that reports at its last frame. A symbol with a
// class of other code keeps it.
class LocationSymbolKinds {
public:
    LocationSymbolKinds() {
        rt::ClassRegistry::get().addArtClasses([this](const rt::ArtLibrary& art) { load(art); });
    }

private:
    void load(const rt::ArtLibrary& art) {
        std::vector<std::string> objects, anims;
        auto add = [](std::vector<std::string>& to, std::string name) {
            if (!name.empty() && std::find(to.begin(), to.end(), name) == to.end()) to.push_back(std::move(name));
        };
        const rt::ArtNeeds objectNeeds = interactiveObjectNeeds();
        for (const auto& r : locationScenes.rows())
            if (const rt::Symbol* scene = art.find(r.id))
                for (const auto& p : scene->children)
                    if (!p.symbol.empty() && art.validate(p.symbol, objectNeeds).empty()) add(objects, p.symbol);
        for (const auto& o : objects) add(anims, placedOn(art, o, "iObj", InteractiveObject::FRAME_EMPTY));
        add(anims, placedOn(art, "InteractiveObject", "iObj", InteractiveObject::FRAME_EMPTY));
        for (int i = 1; i <= CarParking::CARS; ++i)
            add(anims, placedOn(art, placedOn(art, "CarParking", carName(i), 1), "car", 2));

        auto& registry = rt::ClassRegistry::get();
        std::vector<std::string> names;
        auto put = [&](const std::string& name, rt::ClassRegistry::Factory make, rt::ArtNeeds needs) {
            rt::ClassId taken = registry.find(name);
            if (taken && std::find(registered_.begin(), registered_.end(), name) == registered_.end()) return;
            registry.add(name, std::move(make), std::move(needs));
            names.push_back(name);
        };
        for (const auto& o : objects)
            put(
                o, [o] { return std::make_shared<InteractiveObject>(o); }, interactiveObjectNeeds());
        for (const auto& a : anims) put(a, [a] { return std::make_shared<EmptyAnimationClip>(a, 0); }, {});
        for (const auto& old : registered_)
            if (std::find(names.begin(), names.end(), old) == names.end()) registry.remove(old);
        registered_ = std::move(names);
    }

    std::vector<std::string> registered_;
};

const LocationSymbolKinds symbolKinds;

}  // namespace

rt::ArtNeeds locationNeeds(const std::string& id) {
    rt::ArtNeeds needs;
    if (const LocationRow* r = locationScenes.find(id)) {
        for (const auto& name : r->listed) needs.children.push_back({name, 1});
        if (r->toyClip) needs.children.push_back({LevelScene::TOY_CLIP, 1});
        for (const auto& name : r->alsoNeeds) needs.children.push_back({name, 1});
    }
    return needs;
}

// ---- the mechanism ----------------------------------------------------------------------

LocationScene::LocationScene(const std::string& id) : LevelScene(id) {
    if (const LocationRow* r = locationScenes.find(id)) row_ = *r;
    else rt::log("LocationScene: no row for '" + id + "'");
    row_.id = id;
    if (row_.debugOn) enableDebug(id);
    if (row_.stopTimeline) stop();
    for (const auto& name : row_.listed) objects_.emplace_back(name, need<InteractiveObject>(name));
    if (row_.toyClip) armToyRelay(row_.toyLog);
}

LocationScene::~LocationScene() = default;

InteractiveObject* LocationScene::listedObject(const std::string& name) const {
    for (const auto& [n, o] : objects_)
        if (n == name) return o;
    return nullptr;
}

void LocationScene::init() {
    if (row_.hideAunty3)
        if (auto* aunty = need<rt::DisplayObject>("aunty3")) aunty->visible = false;
    if (!row_.initLog.empty()) {
        std::string line = row_.initLog;
        // Appends the object's current frame: "frame " with the object on frame 3 logs "frame 3".
        // If the object is missing, the line is logged without a number.
        if (!row_.initLogFrameOf.empty())
            if (auto* o = listedObject(row_.initLogFrameOf)) line += std::to_string(o->currentFrame());
        debug().show(line);
    }
    // Scenes without a hiding object stop here; Canteen5 and FishMarketLevel4 arm their own button
    // after this call.
    if (row_.hiding.empty()) return;
    InteractiveObject* hiding = listedObject(row_.hiding);
    if (!hiding) return;
    hiding->showCat = true;
    // The callback is stored in an object of this scene, so it holds only a weak reference: a
    // shared one would make the two keep each other alive. Once the scene is gone, the call does
    // nothing.
    std::weak_ptr<rt::Object> alive = weak_from_this();
    hiding->catFoundCallBack = [alive, this] {
        if (alive.lock()) catFound();
    };
}

void LocationScene::catFound() {
    // A refused find leaves before any log, listener or timer is touched.
    if (!beginFind()) return;
    if (!row_.findLog.empty()) debug().show(row_.findLog);
    // The scene is cleared only after a delay, so the objects are disarmed first and do not answer
    // taps in between.
    removeListeners();
    clearAfter(CLEAR_DELAY_MS);
    if (!row_.changeLevelLog.empty()) debug().show(row_.changeLevelLog);
    changeLevel();
}

void LocationScene::removeListeners() {
    for (const auto& [name, o] : objects_)
        if (o) o->removeListeners();
    for (const auto& c : children()) {
        auto* o = dynamic_cast<InteractiveObject*>(c.get());
        if (!o) continue;
        // The first loop has dealt with the listed objects; this one picks up interactive children
        // the row does not name, without calling removeListeners twice on a listed one.
        bool listed = std::any_of(objects_.begin(), objects_.end(), [o](const auto& e) { return e.second == o; });
        if (!listed) o->removeListeners();
    }
}

void LocationScene::onCleared() {
    // Names stay and only the pointers are dropped, so listedObject returns null and
    // removeListeners skips these entries from now on.
    for (auto& entry : objects_) entry.second = nullptr;
}

// ---- Canteen5 ---------------------------------------------------------------------------

Canteen5::Canteen5() : LocationScene("Canteen5") {}

rt::MovieClip* Canteen5::bottle() const { return child<rt::MovieClip>("cObj2"); }

// Looked up afresh on each call, since the button hangs two clips deep and is expected only while
// the bottle stands on frame 2. Any missing step gives null.
rt::DisplayObject* Canteen5::bottleCat() const {
    rt::MovieClip* b = bottle();
    auto* inner = b ? b->child<rt::MovieClip>("iObj") : nullptr;
    return inner ? inner->getChildByName("catBtn") : nullptr;
}

void Canteen5::init() {
    LocationScene::init();
    useTouchInput();
    if (auto* b = need<rt::MovieClip>("cObj2")) b->addEventListener(rt::Event::CLICK, this, &Canteen5::handleBottle);
}

void Canteen5::handleBottle(rt::MouseEvent&) {
    rt::MovieClip* b = bottle();
    if (!b) return;
    // Must come before bottleCat, which finds the button on frame 2.
    b->gotoAndStop(2);
    if (auto* cat = bottleCat()) cat->addEventListener(rt::Event::CLICK, this, &Canteen5::handleCatBtn);
    else rt::log("faulty art: 'Canteen5' bottle shows no iObj/catBtn on frame 2");
    // The bottle opens once; with its own listener gone, a further tap on it does not arm the cat
    // again.
    b->removeEventListener(rt::Event::CLICK, this, &Canteen5::handleBottle);
}

void Canteen5::handleCatBtn(rt::MouseEvent&) { catFound(); }

void Canteen5::removeListeners() {
    LocationScene::removeListeners();
    if (auto* cat = bottleCat()) cat->removeEventListener(rt::Event::CLICK, this, &Canteen5::handleCatBtn);
}

// ---- FishMarketLevel4 -------------------------------------------------------------------

FishMarketLevel4::FishMarketLevel4() : LocationScene("FishMarketLevel4") {}

rt::DisplayObject* FishMarketLevel4::catButton() const {
    auto* aunty = child<rt::MovieClip>("aunty3");
    auto* inner = aunty ? aunty->child<rt::MovieClip>("iObj") : nullptr;
    return inner ? inner->getChildByName("catBtn") : nullptr;
}

void FishMarketLevel4::init() {
    LocationScene::init();
    useTouchInput();
    // No tap is needed to open this clip: it is set to frame 2 at once, and only then can
    // catButton find the button armed below.
    if (auto* aunty = need<rt::MovieClip>("aunty3")) aunty->gotoAndStop(2);
    if (auto* cat = catButton()) cat->addEventListener(rt::Event::CLICK, this, &FishMarketLevel4::handleCatBtn);
    else rt::log("faulty art: 'FishMarketLevel4' aunty3 shows no iObj/catBtn on frame 2");
}

void FishMarketLevel4::handleCatBtn(rt::MouseEvent&) { catFound(); }

void FishMarketLevel4::removeListeners() {
    if (auto* cat = catButton()) cat->removeEventListener(rt::Event::CLICK, this, &FishMarketLevel4::handleCatBtn);
    LocationScene::removeListeners();
}

// ---- CarParking -------------------------------------------------------------------------

namespace {
// The cars (see carName), one of which drives off when tapped, and the cat behind them.
const rt::ArtChild kParkedKitty{"kitty"};
const rt::ArtContract<CarParking> kCarParkingArt(
    {{carName(1), 1}, {carName(2), 1}, {carName(3), 1}, {carName(4), 1}, {carName(5), 1}, kParkedKitty});
static_assert(CarParking::CARS == 5, "the contract lists every car");
}  // namespace

CarParking::CarParking() : LevelScene("CarParking") { enableDebug("CarParking"); }

rt::MovieClip* CarParking::car(int i) const { return need<rt::MovieClip>(carName(i)); }

void CarParking::init() {
    useTouchInput();
    ranNum = RandomNumber::randomNumWithin(1, CARS);
    debug().show("randomNumber " + std::to_string(ranNum));
    if (auto* kitty = need<rt::MovieClip>(kParkedKitty)) {
        kitty->gotoAndStop(ranNum);
        kitty->addEventListener(rt::Event::CLICK, this, &CarParking::handleKitty);
    }
    addEvents();
}

void CarParking::addEvents() {
    for (int i = 1; i <= CARS; ++i) {
        rt::MovieClip* c = car(i);
        if (!c) continue;
        debug().show(c->name);
        // handleCarClick reads this mark from the tapped clip, so it need not work out the car's
        // number.
        c->userData["carMove"] = i == ranNum ? 1 : 0;
        c->addEventListener(rt::Event::CLICK, this, &CarParking::handleCarClick);
    }
}

void CarParking::handleCarClick(rt::MouseEvent& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!c) return;
    if (c->userData["carMove"] != 0) {
        c->gotoAndStop(3);
        return;
    }
    c->gotoAndStop(2);
    if (auto* anim = c->child<rt::MovieClip>("car"))
        anim->addEventListener(EmptyAnimationClip::ANIM_COMPLETE, this, &CarParking::handleAnimComplete);
    else rt::log("faulty art: 'CarParking' car clip shows no child 'car' on frame 2");
}

void CarParking::handleAnimComplete(rt::Event& e) {
    // One handler serves all the cars, so the car is found from the event: the sender is the inner
    // animation and its parent is the car clip to reset.
    auto* sender = dynamic_cast<rt::DisplayObject*>(e.target());
    auto* parked = sender ? dynamic_cast<rt::MovieClip*>(sender->parent()) : nullptr;
    if (parked) parked->gotoAndStop(1);
}

void CarParking::handleKitty(rt::MouseEvent&) {
    // The find depends only on the tap reaching the kitty; neither the draw nor the cars' frames
    // are checked.
    standardFind([this] { removeListeners(); });
}

void CarParking::removeListeners() {
    if (auto* kitty = child<rt::MovieClip>(kParkedKitty))
        kitty->removeEventListener(rt::Event::CLICK, this, &CarParking::handleKitty);
    for (int i = 1; i <= CARS; ++i)
        if (auto* c = child<rt::MovieClip>(carName(i)))
            c->removeEventListener(rt::Event::CLICK, this, &CarParking::handleCarClick);
}

// ---- RoadSideParking --------------------------------------------------------------------

namespace {
const rt::ArtChild kCar{"car"};
const rt::ArtChild kDog1{"dog_1"};
const rt::ArtChild kDog2{"dog_2"};
const rt::ArtChild kRoadKitty{"kitty"};
}  // namespace

RoadSideParking::RoadSideParking() : LevelScene("RoadSideParking") {}

void RoadSideParking::init() {
    useTouchInput();
    if (auto* c = need<rt::MovieClip>(kCar))
        c->addEventListener(rt::Event::CLICK, this, &RoadSideParking::handleCarClick);
    if (auto* d = need<rt::MovieClip>(kDog1)) d->addEventListener(rt::Event::CLICK, this, &RoadSideParking::handleDog1);
    if (auto* d = need<rt::MovieClip>(kDog2)) d->addEventListener(rt::Event::CLICK, this, &RoadSideParking::handleDog2);
    if (auto* k = need<rt::DisplayObject>(kRoadKitty))
        k->addEventListener(rt::Event::CLICK, this, &RoadSideParking::handleKitty);
}

void RoadSideParking::handleDog1(rt::MouseEvent&) {
    dog1 = true;
    if (auto* d = child<rt::MovieClip>(kDog1)) d->gotoAndStop(2);
}

void RoadSideParking::handleDog2(rt::MouseEvent&) {
    dog2 = true;
    if (auto* d = child<rt::MovieClip>(kDog2)) d->gotoAndStop(2);
}

void RoadSideParking::handleCarClick(rt::MouseEvent&) {
    if (!(dog1 && dog2)) return;
    if (auto* c = child<rt::MovieClip>(kCar)) c->gotoAndStop(3);
}

void RoadSideParking::handleKitty(rt::MouseEvent&) {
    standardFind([this] { removeListeners(); });
}

void RoadSideParking::removeListeners() {
    if (auto* c = child<rt::MovieClip>(kCar))
        c->removeEventListener(rt::Event::CLICK, this, &RoadSideParking::handleCarClick);
    if (auto* d = child<rt::MovieClip>(kDog1))
        d->removeEventListener(rt::Event::CLICK, this, &RoadSideParking::handleDog1);
    if (auto* d = child<rt::MovieClip>(kDog2))
        d->removeEventListener(rt::Event::CLICK, this, &RoadSideParking::handleDog2);
    if (auto* k = child<rt::DisplayObject>(kRoadKitty))
        k->removeEventListener(rt::Event::CLICK, this, &RoadSideParking::handleKitty);
}

// The scenes with logic of their own; their rows in the table (no hiding object) give the
// art's needs of the first two as each runtime reads it.
RT_REGISTER_CLASS(Canteen5);
RT_REGISTER_CLASS(FishMarketLevel4);
RT_REGISTER_CLASS_ART(CarParking, kCarParkingArt);
RT_REGISTER_CLASS_ART(RoadSideParking, rt::ArtContract<RoadSideParking>({kCar, kDog1, kDog2, kRoadKitty}));

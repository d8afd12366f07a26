#include "levels/location/LocationScene.h"

#include <algorithm>

#include "clips/location/LocationClips.h"
#include "runtime/Log.h"
#include "utils/random/RandomNumber.h"

namespace {

std::vector<std::string> numbered(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

// One row per scene of a series whose scene N hides the cat in hiding[N-1].
void addSeries(std::vector<LocationRow>& rows, const std::string& stem, int scenes,
               const std::vector<std::string>& listed, const std::vector<std::string>& hiding,
               int toyScene = 0, int toyClip = 0) {
    for (int n = 1; n <= scenes; ++n) {
        LocationRow r;
        r.id = stem + std::to_string(n);
        r.listed = listed;
        r.hiding = hiding[n - 1];
        if (n == toyScene) r.toyClip = toyClip;
        rows.push_back(std::move(r));
    }
}

LocationRow* rowOf(std::vector<LocationRow>& rows, const std::string& id) {
    for (auto& r : rows)
        if (r.id == id) return &r;
    return nullptr;
}

std::vector<LocationRow> buildRows() {
    std::vector<LocationRow> rows;
    // First series.
    auto bObj = numbered("bObj", 4);
    addSeries(rows, "Backyard", 4, bObj, bObj, 4, 4);
    std::vector<std::string> bedMumbai = {"toy", "desk", "door", "stick", "clock", "pants"};
    addSeries(rows, "BedMumbai", 6, bedMumbai, bedMumbai, 4, 16);
    auto bedObj = numbered("bedObj", 5);
    addSeries(rows, "Bedroom", 5, bedObj, bedObj, 1, 3);
    addSeries(rows, "BedroomMumbai", 3, {"lamps", "slippers"}, {"lamps", "slippers", "wardrobe"}, 2, 5);
    rowOf(rows, "BedroomMumbai3")->listed.push_back("wardrobe");
    std::vector<std::string> canteen = {"cObj1", "cObj3", "cObj4", "cObj5", "cObj6"};
    addSeries(rows, "Canteen", 5, canteen, {"cObj1", "cObj3", "cObj4", "cObj5", ""}, 1, 6);
    auto chinese = numbered("cObj", 5);
    addSeries(rows, "Chinese1_", 5, chinese, chinese, 5, 7);
    auto ghat = numbered("dgObj", 5);
    addSeries(rows, "DhobiGhat", 5, ghat, ghat, 1, 11);
    rowOf(rows, "DhobiGhat1")->listed = {"dgObj1", "dgObj3", "dgObj4", "dgObj5"};

    // Second series.
    auto obj = numbered("obj", 4);
    addSeries(rows, "DogNBed", 4, obj, obj, 3, 12);
    std::vector<std::string> market = {"aunty1", "aunty2", "crow", "basket"};
    addSeries(rows, "FishMarketLevel", 5, market, {"basket", "aunty1", "aunty2", "", "crow"}, 1, 14);
    auto pm = numbered("pmObj", 2);
    addSeries(rows, "PackerMovers", 2, pm, pm);
    auto rk = numbered("RkObj", 5);
    addSeries(rows, "RestaurentKitchen", 5, rk, rk, 2, 10);
    auto rs = numbered("rsObj", 4);
    addSeries(rows, "RoadSide", 4, rs, rs, 3, 8);
    auto ss = numbered("SsObj", 6);
    addSeries(rows, "ShoeShop", 6, ss, ss, 3, 9);
    std::vector<std::string> slide = {"pString", "seesaw", "car", "swing"};
    addSeries(rows, "SlideMumbai", 4, slide, slide, 2, 15);
    auto sr = numbered("SrObj", 6);
    addSeries(rows, "StoreRoom", 6, sr, sr);
    std::vector<std::string> yard = {"bird", "cycle", "drain", "letterBox", "sewer"};
    addSeries(rows, "YardMumbai", 5, yard, yard, 3, 13);

    // Particulars of single scenes and series.
    for (auto& r : rows) {
        auto starts = [&r](const char* stem) { return r.id.rfind(stem, 0) == 0; };
        if (starts("Chinese1_")) { r.debugOn = true; r.changeLevelLog = "End"; }
        if (starts("DhobiGhat")) r.stopTimeline = true;
        if (starts("FishMarketLevel") && r.id != "FishMarketLevel4") r.hideAunty3 = true;
        if (starts("ShoeShop") || starts("StoreRoom")) { r.debugOn = true; r.changeLevelLog = "levelChange"; }
    }
    LocationRow* dog1 = rowOf(rows, "DogNBed1");
    dog1->debugOn = true;
    dog1->findLog = "cat found";
    dog1->changeLevelLog = "chaning level";
    LocationRow* dog3 = rowOf(rows, "DogNBed3");
    dog3->debugOn = true;
    dog3->initLog = "init";
    dog3->findLog = "cat found";
    dog3->toyLog = "found a toy in level bedroom1";
    LocationRow* market1 = rowOf(rows, "FishMarketLevel1");
    market1->debugOn = true;
    market1->initLog = "current ";
    market1->initLogFrameOf = "basket";
    return rows;
}

}  // namespace

const std::vector<LocationRow>& locationRows() {
    static const std::vector<LocationRow> rows = buildRows();
    return rows;
}

const LocationRow* findLocationRow(const std::string& id) {
    for (const auto& r : locationRows())
        if (r.id == id) return &r;
    return nullptr;
}

rt::ArtNeeds locationNeeds(const std::string& id) {
    rt::ArtNeeds needs;
    if (const LocationRow* r = findLocationRow(id)) {
        for (const auto& name : r->listed) needs.children.push_back({name, 1});
        if (r->toyClip) needs.children.push_back({LevelScene::TOY_CLIP, 1});
        if (id.rfind("FishMarketLevel", 0) == 0) needs.children.push_back({"aunty3", 1});
        if (id.rfind("Canteen", 0) == 0) needs.children.push_back({"cObj2", 1});
    }
    return needs;
}

// ---- the mechanism ----------------------------------------------------------------------

LocationScene::LocationScene(const std::string& id) : LevelScene(id) {
    if (const LocationRow* r = findLocationRow(id)) row_ = *r;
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
        if (!row_.initLogFrameOf.empty())
            if (auto* o = listedObject(row_.initLogFrameOf)) line += std::to_string(o->currentFrame());
        debug().show(line);
    }
    if (row_.hiding.empty()) return;
    InteractiveObject* hiding = listedObject(row_.hiding);
    if (!hiding) return;
    hiding->showCat = true;
    std::weak_ptr<rt::Object> alive = weak_from_this();
    hiding->catFoundCallBack = [alive, this] {
        if (alive.lock()) catFound();
    };
}

void LocationScene::catFound() {
    if (!beginFind()) return;
    if (!row_.findLog.empty()) debug().show(row_.findLog);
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
        bool listed = std::any_of(objects_.begin(), objects_.end(), [o](const auto& e) { return e.second == o; });
        if (!listed) o->removeListeners();
    }
}

void LocationScene::onCleared() {
    for (auto& entry : objects_) entry.second = nullptr;
}

// ---- Canteen5 ---------------------------------------------------------------------------

Canteen5::Canteen5() : LocationScene("Canteen5") {}

rt::MovieClip* Canteen5::bottle() const { return child<rt::MovieClip>("cObj2"); }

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
    b->gotoAndStop(2);
    if (auto* cat = bottleCat()) cat->addEventListener(rt::Event::CLICK, this, &Canteen5::handleCatBtn);
    else rt::log("faulty art: 'Canteen5' bottle shows no iObj/catBtn on frame 2");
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

CarParking::CarParking() : LevelScene("CarParking") { enableDebug("CarParking"); }

rt::MovieClip* CarParking::car(int i) const { return need<rt::MovieClip>("cp_" + std::to_string(i)); }

void CarParking::init() {
    useTouchInput();
    ranNum = RandomNumber::randomNumWithin(1, CARS);
    debug().show("randomNumber " + std::to_string(ranNum));
    if (auto* kitty = need<rt::MovieClip>("kitty")) {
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
    else
        rt::log("faulty art: 'CarParking' car clip shows no child 'car' on frame 2");
}

void CarParking::handleAnimComplete(rt::Event& e) {
    auto* sender = dynamic_cast<rt::DisplayObject*>(e.target());
    auto* parked = sender ? dynamic_cast<rt::MovieClip*>(sender->parent()) : nullptr;
    if (parked) parked->gotoAndStop(1);
}

void CarParking::handleKitty(rt::MouseEvent&) {
    standardFind([this] { removeListeners(); });
}

void CarParking::removeListeners() {
    if (auto* kitty = child<rt::MovieClip>("kitty"))
        kitty->removeEventListener(rt::Event::CLICK, this, &CarParking::handleKitty);
    for (int i = 1; i <= CARS; ++i)
        if (auto* c = child<rt::MovieClip>("cp_" + std::to_string(i)))
            c->removeEventListener(rt::Event::CLICK, this, &CarParking::handleCarClick);
}


// ---- RoadSideParking --------------------------------------------------------------------

RoadSideParking::RoadSideParking() : LevelScene("RoadSideParking") {}

void RoadSideParking::init() {
    useTouchInput();
    if (auto* c = need<rt::MovieClip>("car")) c->addEventListener(rt::Event::CLICK, this, &RoadSideParking::handleCarClick);
    if (auto* d = need<rt::MovieClip>("dog_1")) d->addEventListener(rt::Event::CLICK, this, &RoadSideParking::handleDog1);
    if (auto* d = need<rt::MovieClip>("dog_2")) d->addEventListener(rt::Event::CLICK, this, &RoadSideParking::handleDog2);
    if (auto* k = need<rt::DisplayObject>("kitty")) k->addEventListener(rt::Event::CLICK, this, &RoadSideParking::handleKitty);
}

void RoadSideParking::handleDog1(rt::MouseEvent&) {
    dog1 = true;
    if (auto* d = child<rt::MovieClip>("dog_1")) d->gotoAndStop(2);
}

void RoadSideParking::handleDog2(rt::MouseEvent&) {
    dog2 = true;
    if (auto* d = child<rt::MovieClip>("dog_2")) d->gotoAndStop(2);
}

void RoadSideParking::handleCarClick(rt::MouseEvent&) {
    if (!(dog1 && dog2)) return;
    if (auto* c = child<rt::MovieClip>("car")) c->gotoAndStop(3);
}

void RoadSideParking::handleKitty(rt::MouseEvent&) {
    standardFind([this] { removeListeners(); });
}

void RoadSideParking::removeListeners() {
    if (auto* c = child<rt::MovieClip>("car")) c->removeEventListener(rt::Event::CLICK, this, &RoadSideParking::handleCarClick);
    if (auto* d = child<rt::MovieClip>("dog_1")) d->removeEventListener(rt::Event::CLICK, this, &RoadSideParking::handleDog1);
    if (auto* d = child<rt::MovieClip>("dog_2")) d->removeEventListener(rt::Event::CLICK, this, &RoadSideParking::handleDog2);
    if (auto* k = child<rt::DisplayObject>("kitty")) k->removeEventListener(rt::Event::CLICK, this, &RoadSideParking::handleKitty);
}

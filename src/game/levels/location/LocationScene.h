#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/InteractiveObject.h"
#include "levels/scene/LevelScene.h"
#include "levels/scene/SceneTable.h"

namespace rt {
class Loader;
}

// One location scene as data: its listed objects in disarm order, the hiding object, the
// toy clip it holds and the few particulars of its series.
struct LocationRow {
    std::string id;
    std::vector<std::string> listed;     // disarm order
    std::string hiding;                  // empty: the scene hides the cat by logic of its own (its own class)
    int toyClip = 0;                     // the episode number its toy clip asks about (0: no toy)
    std::vector<std::string> alsoNeeds;  // other children its art must give
    bool hideAunty3 = false;             // the fish market scenes that do not show aunty3
    bool stopTimeline = false;           // the scene stops its own timeline on frame 1
    bool debugOn = false;                // the scene's logger prints
    std::string initLog;                 // written at set-up
    std::string initLogFrameOf;          // ...followed by the current frame of this object
    std::string findLog;                 // written as the find starts
    std::string changeLevelLog;          // written before the two calls to the game state
    std::string toyLog = "toy found";    // written by the toy relay
};

// Every location scene of both series, one row each of data/levels/location.json: a
// LocationScene class for each row that hides the cat in an object, the art's needs of the
// scenes with code of their own for the others.
extern SceneTable<LocationRow> locationScenes;
// What a location scene's art must give (its listed objects, toy clip, named specials).
rt::ArtNeeds locationNeeds(const std::string& id);

// The location-scene mechanism: the objects handle their own taps; the hiding object
// calls catFound(), the find in its standard order.
class LocationScene : public LevelScene {
public:
    explicit LocationScene(const std::string& id);
    ~LocationScene() override;

    const LocationRow& row() const { return row_; }
    // The listed object of that name while the scene holds it (nullptr after the clearing).
    InteractiveObject* listedObject(const std::string& name) const;

protected:
    void init() override;
    // The hiding object's callback.
    void catFound();
    // The disarm: every listed object in table order, then any other tappable object of
    // the scene (so that nothing answers a tap after the find).
    virtual void removeListeners();
    void onCleared() override;

    std::vector<std::pair<std::string, InteractiveObject*>> objects_;  // the listed objects

private:
    LocationRow row_;
};

// Canteen5: the cat is in the bottle cObj2, shown by the bottle's first tap.
class Canteen5 final : public LocationScene {
public:
    Canteen5();

protected:
    void init() override;
    void removeListeners() override;

private:
    void handleBottle(rt::MouseEvent& e);
    void handleCatBtn(rt::MouseEvent& e);
    rt::MovieClip* bottle() const;
    rt::DisplayObject* bottleCat() const;
};

// FishMarketLevel4: the cat shows from the start in aunty3.
class FishMarketLevel4 final : public LocationScene {
public:
    FishMarketLevel4();

protected:
    void init() override;
    void removeListeners() override;

private:
    void handleCatBtn(rt::MouseEvent& e);
    rt::DisplayObject* catButton() const;
};

// CarParking: the cat behind one of five cars, chosen at random at each showing.
class CarParking final : public LevelScene {
public:
    static constexpr int CARS = 5;
    CarParking();
    int ranNum = 0;  // the chosen car

protected:
    void init() override;

private:
    void addEvents();
    void handleCarClick(rt::MouseEvent& e);
    void handleAnimComplete(rt::Event& e);
    void handleKitty(rt::MouseEvent& e);
    void removeListeners();
    rt::MovieClip* car(int i) const;
};

// RoadSideParking: wake both dogs, then the car moves off the kitty.
class RoadSideParking final : public LevelScene {
public:
    RoadSideParking();
    bool dog1 = false;
    bool dog2 = false;

protected:
    void init() override;

private:
    void handleDog1(rt::MouseEvent& e);
    void handleDog2(rt::MouseEvent& e);
    void handleCarClick(rt::MouseEvent& e);
    void handleKitty(rt::MouseEvent& e);
    void removeListeners();
};

// One class per level id of the location scenes, registered under its exact name.
#include "levels/location/LocationScene.h"

// The art symbols built on InteractiveObject (WARDROBE, LAMPS, SLIPEERS, CURTAIN and the
// placeholder objects) add no code.
#define LOCATION_OBJECT(Name) INTERACTIVE_OBJECT_SYMBOL(Name);
#define LOCATION_EMPTY_ANIM(Name)
#include "levels/location/LocationSymbols.inc"
#undef LOCATION_OBJECT
#undef LOCATION_EMPTY_ANIM

LOCATION_LEVEL(Backyard1);
LOCATION_LEVEL(Backyard2);
LOCATION_LEVEL(Backyard3);
LOCATION_LEVEL(Backyard4);
LOCATION_LEVEL(BedMumbai1);
LOCATION_LEVEL(BedMumbai2);
LOCATION_LEVEL(BedMumbai3);
LOCATION_LEVEL(BedMumbai4);
LOCATION_LEVEL(BedMumbai5);
LOCATION_LEVEL(BedMumbai6);
LOCATION_LEVEL(Bedroom1);
LOCATION_LEVEL(Bedroom2);
LOCATION_LEVEL(Bedroom3);
LOCATION_LEVEL(Bedroom4);
LOCATION_LEVEL(Bedroom5);
LOCATION_LEVEL(BedroomMumbai1);
LOCATION_LEVEL(BedroomMumbai2);
LOCATION_LEVEL(BedroomMumbai3);
LOCATION_LEVEL(Canteen1);
LOCATION_LEVEL(Canteen2);
LOCATION_LEVEL(Canteen3);
LOCATION_LEVEL(Canteen4);
LOCATION_LEVEL(Chinese1_1);
LOCATION_LEVEL(Chinese1_2);
LOCATION_LEVEL(Chinese1_3);
LOCATION_LEVEL(Chinese1_4);
LOCATION_LEVEL(Chinese1_5);
LOCATION_LEVEL(DhobiGhat1);
LOCATION_LEVEL(DhobiGhat2);
LOCATION_LEVEL(DhobiGhat3);
LOCATION_LEVEL(DhobiGhat4);
LOCATION_LEVEL(DhobiGhat5);

LOCATION_LEVEL(DogNBed1);
LOCATION_LEVEL(DogNBed2);
LOCATION_LEVEL(DogNBed3);
LOCATION_LEVEL(DogNBed4);
LOCATION_LEVEL(FishMarketLevel1);
LOCATION_LEVEL(FishMarketLevel2);
LOCATION_LEVEL(FishMarketLevel3);
LOCATION_LEVEL(FishMarketLevel5);
LOCATION_LEVEL(PackerMovers1);
LOCATION_LEVEL(PackerMovers2);
LOCATION_LEVEL(RestaurentKitchen1);
LOCATION_LEVEL(RestaurentKitchen2);
LOCATION_LEVEL(RestaurentKitchen3);
LOCATION_LEVEL(RestaurentKitchen4);
LOCATION_LEVEL(RestaurentKitchen5);
LOCATION_LEVEL(RoadSide1);
LOCATION_LEVEL(RoadSide2);
LOCATION_LEVEL(RoadSide3);
LOCATION_LEVEL(RoadSide4);
LOCATION_LEVEL(ShoeShop1);
LOCATION_LEVEL(ShoeShop2);
LOCATION_LEVEL(ShoeShop3);
LOCATION_LEVEL(ShoeShop4);
LOCATION_LEVEL(ShoeShop5);
LOCATION_LEVEL(ShoeShop6);
LOCATION_LEVEL(SlideMumbai1);
LOCATION_LEVEL(SlideMumbai2);
LOCATION_LEVEL(SlideMumbai3);
LOCATION_LEVEL(SlideMumbai4);
LOCATION_LEVEL(StoreRoom1);
LOCATION_LEVEL(StoreRoom2);
LOCATION_LEVEL(StoreRoom3);
LOCATION_LEVEL(StoreRoom4);
LOCATION_LEVEL(StoreRoom5);
LOCATION_LEVEL(StoreRoom6);
LOCATION_LEVEL(YardMumbai1);
LOCATION_LEVEL(YardMumbai2);
LOCATION_LEVEL(YardMumbai3);
LOCATION_LEVEL(YardMumbai4);
LOCATION_LEVEL(YardMumbai5);

// The scenes with logic of their own.
static const rt::ClassId canteen5Reg [[maybe_unused]] =
    rt::ClassRegistry::get().add<Canteen5>("Canteen5", locationNeeds("Canteen5"));
static const rt::ClassId fishMarket4Reg [[maybe_unused]] =
    rt::ClassRegistry::get().add<FishMarketLevel4>("FishMarketLevel4", locationNeeds("FishMarketLevel4"));
RT_REGISTER_CLASS(CarParking, {.minFrames = 0, .labels = {}, .children = {{"cp_1", 1}, {"cp_2", 1}, {"cp_3", 1}, {"cp_4", 1}, {"cp_5", 1},
                               {"kitty", 1}}});
RT_REGISTER_CLASS(RoadSideParking, {.minFrames = 0, .labels = {}, .children = {{"car", 1}, {"dog_1", 1}, {"dog_2", 1}, {"kitty", 1}}});

// The location scenes with code of their own, and the classes of their art symbols.
#include "levels/location/LocationScene.h"

// The art symbols built on InteractiveObject (WARDROBE, LAMPS, SLIPEERS, CURTAIN and the
// placeholder objects) add no code.
#define LOCATION_OBJECT(Name) INTERACTIVE_OBJECT_SYMBOL(Name);
#define LOCATION_EMPTY_ANIM(Name)
#include "levels/location/LocationSymbols.inc"
#undef LOCATION_OBJECT
#undef LOCATION_EMPTY_ANIM

// The scenes of the table (data/levels/location.json) are registered as it is read.

// The scenes with logic of their own; their rows in the table (no hiding object) give their
// art's needs as each runtime reads it.
RT_REGISTER_CLASS(Canteen5);
RT_REGISTER_CLASS(FishMarketLevel4);
RT_REGISTER_CLASS(CarParking, {.minFrames = 0, .labels = {}, .children = {{"cp_1", 1}, {"cp_2", 1}, {"cp_3", 1}, {"cp_4", 1}, {"cp_5", 1},
                               {"kitty", 1}}});
RT_REGISTER_CLASS(RoadSideParking, {.minFrames = 0, .labels = {}, .children = {{"car", 1}, {"dog_1", 1}, {"dog_2", 1}, {"kitty", 1}}});

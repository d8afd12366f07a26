// The location scenes with code of their own, and the classes of their art symbols.
#include "levels/location/LocationScene.h"

// The art symbols built on InteractiveObject (WARDROBE, LAMPS, SLIPEERS, CURTAIN and the
// placeholder objects) add no code.
#define LOCATION_OBJECT(Name) INTERACTIVE_OBJECT_SYMBOL(Name);
#define LOCATION_EMPTY_ANIM(Name)
#include "levels/location/LocationSymbols.inc"
#undef LOCATION_OBJECT
#undef LOCATION_EMPTY_ANIM

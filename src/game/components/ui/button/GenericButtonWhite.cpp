#include "components/ui/button/GenericButtonWhite.h"

#include "runtime/Registry.h"

GenericButtonWhite::GenericButtonWhite() : GenericResizeableButton("GenericButtonWhite") {
    debug_ = Debug("GenericButtonWhite", true);
    bg = getChildByName("bg");
    txt = child<rt::TextField>("txt");
    setUpVariant(bg, txt);
}

RT_REGISTER_CLASS(GenericButtonWhite, {.minFrames = 1, .labels = {}, .children = {{"bg", 1}, {"txt", 1}}});

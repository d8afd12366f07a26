#include "components/ui/button/GenericButtonBlack.h"

#include "runtime/Registry.h"

GenericButtonBlack::GenericButtonBlack() : GenericResizeableButton("GenericButtonBlack") {
    bg = getChildByName("bg");
    txt = child<rt::TextField>("txt");
    setUpVariant(bg, txt, [this] { debug_ = Debug("GenericButtonBlack_" + name, true); });
}

RT_REGISTER_CLASS(GenericButtonBlack, {.minFrames = 1, .labels = {}, .children = {{"bg", 1}, {"txt", 1}}});

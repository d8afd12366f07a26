/*
 * Binds the light button's background and label from the art and hands them to setUpVariant, with
 * a fixed debug tag and no arrival step.
 */
#include "components/ui/button/GenericButtonWhite.h"

#include "runtime/ArtContract.h"

namespace {
const rt::ArtContract<GenericButtonWhite> kArt({{"bg", &GenericButtonWhite::bg}, {"txt", &GenericButtonWhite::txt}}, 1);
}

RT_REGISTER_CLASS_ART(GenericButtonWhite, kArt);

GenericButtonWhite::GenericButtonWhite() : GenericResizeableButton("GenericButtonWhite") {
    debug_ = Debug("GenericButtonWhite", true);
    standIns_ = kArt.bind(*this);
    setUpVariant(bg, txt);
}

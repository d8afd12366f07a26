/*
 * Binds the dark button's background and label from the art and hands them to setUpVariant; each
 * arrival on the stage rebuilds the debug tag from the current name.
 */
#include "components/ui/button/GenericButtonBlack.h"

#include "runtime/ArtContract.h"

namespace {
const rt::ArtContract<GenericButtonBlack> kArt({{"bg", &GenericButtonBlack::bg}, {"txt", &GenericButtonBlack::txt}}, 1);
}

RT_REGISTER_CLASS_ART(GenericButtonBlack, kArt);

GenericButtonBlack::GenericButtonBlack() : GenericResizeableButton("GenericButtonBlack") {
    standIns_ = kArt.bind(*this);
    setUpVariant(bg, txt, [this] { debug_ = Debug("GenericButtonBlack_" + name, true); });
}

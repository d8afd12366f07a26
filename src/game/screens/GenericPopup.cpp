#include "screens/GenericPopup.h"

#include "clips/ui/LabelClips.h"
#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"
#include "utils/debug/Debug.h"

namespace {
Debug& popupDebug() {
    static Debug d("GenericPopup");
    return d;
}

// Prefers the game state's stage and falls back on the runtime's. Null means there is neither, and
// opening, counting and hiding each test for it.
rt::DisplayObjectContainer* popupStage() {
    auto* gs = GameSingleton::instance;
    if (gs && gs->stageRef) return gs->stageRef;
    return rt::Runtime::exists() ? &rt::stage() : nullptr;
}

const rt::ArtContract<GenericPopup> kArt{{
    {"title_txt", &GenericPopup::title_txt},
    {"data_txt", &GenericPopup::data_txt},
    {"ok_btn", &GenericPopup::ok_btn},
    {"inv_btn", &GenericPopup::inv_btn},
    {"ok_btn/label", 1, rt::ArtKind::CLIP},  // relabelled before a language loads
}};
}  // namespace

RT_REGISTER_CLASS_ART(GenericPopup, kArt);

GenericPopup::GenericPopup(const std::string& data, const std::string& title) : rt::MovieClip("GenericPopup") {
    standIns_ = kArt.bind(*this);
    title_txt->setText(title);
    data_txt->setText(data);
    ok_btn->addEventListener(rt::Event::CLICK, this, &GenericPopup::onOk);
    // The OK label follows the language; before one is loaded it reads "OK".
    if (!Localise::ready) {
        if (auto* label = rt::lookupChild<okbutton_2709>(*ok_btn, "label"); label && label->txt())
            label->txt()->setText("OK");
    }
}

GenericPopup::~GenericPopup() = default;

std::shared_ptr<GenericPopup> GenericPopup::oneGenericPopUpPlease(const std::string& data, const std::string& title) {
    auto box = rt::make<GenericPopup>(data, title);
    // The box is returned even when there is no stage to hold it, so a caller can add its listener
    // without a null test.
    if (auto* stage = popupStage()) stage->addChild(box);
    box->x = 400;
    box->y = 240;
    // Counting and hiding go by this name alone; a box without it would be missed by both.
    box->name = NAME;
    popupDebug().show("shown: " + title);
    return box;
}

int GenericPopup::countShown() {
    auto* stage = popupStage();
    if (!stage) return 0;
    int n = 0;
    for (auto& c : stage->children())
        if (c->name == NAME) ++n;
    return n;
}

bool GenericPopup::isShown() { return countShown() > 0; }

void GenericPopup::hide() {
    auto* stage = popupStage();
    if (!stage) return;
    if (auto* box = stage->getChildByName(NAME)) stage->removeChild(box);
}

void GenericPopup::onOk(rt::MouseEvent&) {
    auto keep = self();
    // Sent while the box is still on the stage, so a listener that asks isShown gets true. The
    // parent is read only afterwards, because a listener may already have removed the box.
    dispatchEvent(ON_CLOSE);
    if (auto* p = parent()) p->removeChild(this);
}

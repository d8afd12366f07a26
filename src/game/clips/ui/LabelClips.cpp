#include "clips/ui/LabelClips.h"

#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"

namespace {
using Popup = HintsUsePopup_11;
// The labels read their field on frame 1, so checked only.
const rt::ArtContract<LabelClip> kLabelArt{{"txt", 1, rt::ArtKind::TEXT}};
const rt::ArtContract<EP_WinTKU_240> kWinArt{{"txt1", 1, rt::ArtKind::TEXT}, {"txt2", 1, rt::ArtKind::TEXT}};
// Ties the names in the art to the popup's members, so that bind can fill the pointers.
const rt::ArtContract<Popup> kHintsPopupArt{{"txt2", &Popup::txt2},
                                            {"count_txt", &Popup::count_txt},
                                            {"txt3", &Popup::txt3},
                                            {"yes_btn", &Popup::yes_btn},
                                            {"no_btn", &Popup::no_btn}};
}  // namespace

LabelClip::LabelClip(const std::string& symbol, std::string textId)
    : rt::MovieClip(symbol), textId_(std::move(textId)) {
    addFrameScript(1, [this] { writeLabel(); });
}

// Looks the field and the text up anew each time, which is what lets updateLabels call it again
// later. A missing field leaves the label unwritten.
void LabelClip::writeLabel() {
    if (auto* t = rt::lookupChild<rt::TextField>(*this, "txt")) t->setText(Localise::getText(textId_));
}

yesB_13::yesB_13() : LabelClip("yesB_13", "5") {}
baadmein_12::baadmein_12() : LabelClip("baadmein_12", "6") {}
AskForHelpButton_650::AskForHelpButton_650() : LabelClip("AskForHelpButton_650", "225") {}
toy_not_found_236::toy_not_found_236() : LabelClip("toy_not_found_236", "216") {}
Policy_btn_2832::Policy_btn_2832() : LabelClip("Policy_btn_2832", "54") {}
okbutton_2709::okbutton_2709() : LabelClip("okbutton_2709", "1") {}
baadmeincopy_3::baadmeincopy_3() : LabelClip("baadmeincopy_3", "8") {}
ranoutoftaps_text_648::ranoutoftaps_text_648() : LabelClip("ranoutoftaps_text_648", "207") {}

Language_btn_2834::Language_btn_2834() : rt::MovieClip("Language_btn_2834") {
    addFrameScript(1, [this] {
        if (auto* t = rt::lookupChild<rt::TextField>(*this, "txt"))
            t->setText(Localise::getText("219") + ": " + Localise::user_lang);
    });
}

EP_WinTKU_240::EP_WinTKU_240() : rt::MovieClip("EP_WinTKU_240") {
    addFrameScript(1, [this] {
        if (auto* t = rt::lookupChild<rt::TextField>(*this, "txt1")) t->setText(Localise::getText("214"));
        if (auto* t = rt::lookupChild<rt::TextField>(*this, "txt2")) t->setText(Localise::getText("215"));
    });
}

HintsUsePopup_11::HintsUsePopup_11() : rt::MovieClip("HintsUsePopup_11") {
    standIns_ = kHintsPopupArt.bind(*this);
    addFrameScript(1, [this] {
        txt2->setText(Localise::getText("65"));
        // The count stands at 2 until the shell writes the real one.
        count_txt->setText(Localise::getText("66") + " 2 " + Localise::getText("68") + "s");
        txt3->setText(Localise::getText("67"));
    });
}

RT_REGISTER_CLASS_ART(yesB_13, kLabelArt);
RT_REGISTER_CLASS_ART(baadmein_12, kLabelArt);
RT_REGISTER_CLASS_ART(AskForHelpButton_650, kLabelArt);
RT_REGISTER_CLASS_ART(toy_not_found_236, kLabelArt);
RT_REGISTER_CLASS_ART(Policy_btn_2832, kLabelArt);
RT_REGISTER_CLASS_ART(okbutton_2709, kLabelArt);
RT_REGISTER_CLASS_ART(baadmeincopy_3, kLabelArt);
RT_REGISTER_CLASS_ART(ranoutoftaps_text_648, kLabelArt);
// Can share the label contract although it is no LabelClip, as that contract only checks for a
// field named txt and binds no members.
RT_REGISTER_CLASS_ART(Language_btn_2834, kLabelArt);
RT_REGISTER_CLASS_ART(EP_WinTKU_240, kWinArt);
RT_REGISTER_CLASS_ART(HintsUsePopup_11, kHintsPopupArt);

#include "clips/ui/LabelClips.h"

#include "localisation/Localise.h"
#include "runtime/Registry.h"
#include "runtime/Runtime.h"

LabelClip::LabelClip(const std::string& symbol, std::string textId)
    : rt::MovieClip(symbol), textId_(std::move(textId)) {
    addFrameScript(1, [this] { writeLabel(); });
}

void LabelClip::writeLabel() {
    if (auto* t = txt()) t->setText(Localise::getText(textId_));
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
        if (auto* t = txt()) t->setText(Localise::getText("219") + ": " + Localise::user_lang);
    });
}

EP_WinTKU_240::EP_WinTKU_240() : rt::MovieClip("EP_WinTKU_240") {
    addFrameScript(1, [this] {
        if (auto* t = child<rt::TextField>("txt1")) t->setText(Localise::getText("214"));
        if (auto* t = child<rt::TextField>("txt2")) t->setText(Localise::getText("215"));
    });
}

HintsUsePopup_11::HintsUsePopup_11() : rt::MovieClip("HintsUsePopup_11") {
    txt2 = child<rt::TextField>("txt2");
    count_txt = child<rt::TextField>("count_txt");
    txt3 = child<rt::TextField>("txt3");
    yes_btn = child<yesB_13>("yes_btn");
    no_btn = child<baadmein_12>("no_btn");
    addFrameScript(1, [this] {
        if (txt2) txt2->setText(Localise::getText("65"));
        // The count stands at 2 until the shell writes the real one.
        if (count_txt) count_txt->setText(Localise::getText("66") + " 2 " + Localise::getText("68") + "s");
        if (txt3) txt3->setText(Localise::getText("67"));
    });
}

RT_REGISTER_CLASS(yesB_13, {.minFrames = 0, .labels = {}, .children = {{"txt", 1}}});
RT_REGISTER_CLASS(baadmein_12, {.minFrames = 0, .labels = {}, .children = {{"txt", 1}}});
RT_REGISTER_CLASS(AskForHelpButton_650, {.minFrames = 0, .labels = {}, .children = {{"txt", 1}}});
RT_REGISTER_CLASS(toy_not_found_236, {.minFrames = 0, .labels = {}, .children = {{"txt", 1}}});
RT_REGISTER_CLASS(Policy_btn_2832, {.minFrames = 0, .labels = {}, .children = {{"txt", 1}}});
RT_REGISTER_CLASS(okbutton_2709, {.minFrames = 0, .labels = {}, .children = {{"txt", 1}}});
RT_REGISTER_CLASS(baadmeincopy_3, {.minFrames = 0, .labels = {}, .children = {{"txt", 1}}});
RT_REGISTER_CLASS(ranoutoftaps_text_648, {.minFrames = 0, .labels = {}, .children = {{"txt", 1}}});
RT_REGISTER_CLASS(Language_btn_2834, {.minFrames = 0, .labels = {}, .children = {{"txt", 1}}});
RT_REGISTER_CLASS(EP_WinTKU_240, {.minFrames = 0, .labels = {}, .children = {{"txt1", 1}, {"txt2", 1}}});
RT_REGISTER_CLASS(HintsUsePopup_11,
                  {.minFrames = 0, .labels = {}, .children = {{"txt2", 1}, {"count_txt", 1}, {"txt3", 1}, {"yes_btn", 1}, {"no_btn", 1}}});

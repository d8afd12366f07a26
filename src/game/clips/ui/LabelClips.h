#pragma once
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"

// A small clip whose frame 1 writes one looked-up text into its field txt.
class LabelClip : public rt::MovieClip {
public:
    LabelClip(const std::string& symbol, std::string textId);
    rt::TextField* txt() const { return rt::lookupChild<rt::TextField>(*this, "txt"); }
    const std::string& textId() const { return textId_; }

protected:
    void writeLabel();

private:
    std::string textId_;
};

// Label clips that can write their text again.
class yesB_13 : public LabelClip {
public:
    yesB_13();
    void updateLabels() { writeLabel(); }
};
class baadmein_12 : public LabelClip {
public:
    baadmein_12();
    void updateLabels() { writeLabel(); }
};
class AskForHelpButton_650 : public LabelClip {
public:
    AskForHelpButton_650();
    void updateLabels() { writeLabel(); }
};

class toy_not_found_236 : public LabelClip {
public:
    toy_not_found_236();
};
class Policy_btn_2832 : public LabelClip {
public:
    Policy_btn_2832();
};
class okbutton_2709 : public LabelClip {
public:
    okbutton_2709();
};
class baadmeincopy_3 : public LabelClip {
public:
    baadmeincopy_3();
};
class ranoutoftaps_text_648 : public LabelClip {
public:
    ranoutoftaps_text_648();
};

// Text 219, ": " and the language in use.
class Language_btn_2834 : public rt::MovieClip {
public:
    Language_btn_2834();
    rt::TextField* txt() const { return rt::lookupChild<rt::TextField>(*this, "txt"); }
};

// txt1: text 214, txt2: text 215.
class EP_WinTKU_240 : public rt::MovieClip {
public:
    EP_WinTKU_240();
};

// The hint offer popup, the shell's hint_available_popup.
class HintsUsePopup_11 : public rt::MovieClip {
public:
    HintsUsePopup_11();
    rt::TextField* txt2 = nullptr;
    rt::TextField* count_txt = nullptr;
    rt::TextField* txt3 = nullptr;
    yesB_13* yes_btn = nullptr;
    baadmein_12* no_btn = nullptr;

private:
    rt::ArtStandIns standIns_;
};

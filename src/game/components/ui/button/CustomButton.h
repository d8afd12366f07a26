#pragma once
#include "runtime/Display.h"

// A two-frame button: frame 1 disabled, frame 2 enabled; a tap on the enabled button stops
// there and becomes "CustomClick" on the button (not bubbling).
class CustomButton : public rt::MovieClip {
public:
    static constexpr const char* CUSTOM_CLICK = "CustomClick";

    CustomButton();
    explicit CustomButton(const std::string& symbol);

    bool enableButton() const;
    void setEnableButton(bool on);

private:
    void onTap(rt::MouseEvent& e);
};

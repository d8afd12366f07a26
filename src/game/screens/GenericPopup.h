#pragma once
#include <memory>
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"

// The one message box: a title, a message and OK. Boxes are children of the stage, named
// "GenericPopup", centred at (400, 240), above every screen and overlay.
class GenericPopup : public rt::MovieClip {
public:
    static constexpr const char* ON_CLOSE = "onClose";
    static constexpr const char* NAME = "GenericPopup";

    explicit GenericPopup(const std::string& data = "", const std::string& title = "Alert");
    ~GenericPopup() override;

    // Opens a new box on the stage and returns it, so that the caller can listen for "onClose".
    static std::shared_ptr<GenericPopup> oneGenericPopUpPlease(const std::string& data,
                                                               const std::string& title = "Alert");
    // Closes the earliest opened box still up; sends no "onClose". Nothing when none is up.
    static void hide();
    // True while at least one box is on the stage.
    static bool isShown();
    static int countShown();

    rt::TextField* title_txt = nullptr;
    rt::TextField* data_txt = nullptr;
    rt::SimpleButton* ok_btn = nullptr;
    rt::SimpleButton* inv_btn = nullptr;

private:
    void onOk(rt::MouseEvent& e);
    rt::ArtStandIns standIns_;
};

#pragma once
#include <functional>
#include <optional>
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "utils/debug/Debug.h"

// A text button whose background is as wide as its label plus a margin, and whose
// background and label sink while it is pressed. A tap becomes "BUTTON_CLICKED" on it.
class GenericResizeableButton : public rt::MovieClip {
public:
    static constexpr const char* BUTTON_CLICKED = "BUTTON_CLICKED";

    explicit GenericResizeableButton(const std::string& symbol);
    ~GenericResizeableButton() override;

    // Writes the label and sizes the background to its width plus 50; needs init first.
    void setButtonText(const std::string& text);
    void disableButton();
    void enableButton();

    bool disableButtonOnClick = false;

    bool disabled() const { return isDisabled; }
    rt::DisplayObject* background() const { return bg_; }
    rt::TextField* label() const { return txt_; }
    const std::optional<std::string>& lastLabel() const { return buttonLabel; }

protected:
    // Keeps the background and the label, centres the label's auto-size and arms the button.
    void init(rt::DisplayObject* bg, rt::TextField* txt);

    // The variants' art: frame 1 centres the label's auto-size; every arrival on the stage runs
    // `arriving`, then init, then shows the last label again at its width.
    void setUpVariant(rt::DisplayObject* bg, rt::TextField* txt, std::function<void()> arriving = {});

    std::optional<std::string> buttonLabel;
    Debug debug_{"GenericResizeableButton", true};
    rt::ArtStandIns standIns_;

private:
    void handleButtonClick(rt::MouseEvent& e);
    void handleButtonDown(rt::MouseEvent& e);
    void handleStageRelease(rt::Event& e);
    void removeClickListener();
    void addClickListener();
    // Moves the background and the label by `by` on both axes.
    void sink(double by);
    void rise();

    rt::DisplayObject* bg_ = nullptr;
    rt::TextField* txt_ = nullptr;
    int buttonClickOffset = 5;
    int buttonTextPadding = 50;
    bool isDisabled = false;
    bool sunk_ = false;  // moved by a press that no tap or release has undone yet
    rt::Stage* releaseStage_ = nullptr;
};

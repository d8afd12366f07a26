#pragma once
#include "components/ui/button/GenericResizeableButton.h"

// The dark resizeable text button of the art.
class GenericButtonBlack : public GenericResizeableButton {
public:
    GenericButtonBlack();

    // Editor children.
    rt::DisplayObject* bg = nullptr;
    rt::TextField* txt = nullptr;
};

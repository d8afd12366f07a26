#pragma once
#include "components/ui/button/GenericResizeableButton.h"

// The light resizeable text button of the art.
class GenericButtonWhite : public GenericResizeableButton {
public:
    GenericButtonWhite();

    // Editor children.
    rt::DisplayObject* bg = nullptr;
    rt::TextField* txt = nullptr;
};

#pragma once
// TPaintBox as the dialogs use it: a colour sample that fills itself with
// its Color.

#include "platform/graphics/colors.h"
#include "platform/widgets/widget_control.h"

namespace platform {

class TPaintBox : public TWidgetControl {
    PLATFORM_CLASS(TPaintBox, TWidgetControl)
public:
    explicit TPaintBox(TComponent* AOwner);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

private:
    class Sample;
    TColor FColor = clWhite;
};

} // namespace platform

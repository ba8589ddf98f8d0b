#pragma once
// TNZDisplayTitle: the chart's text band ("Scope" by default), a view at the
// top unless aligned elsewhere; aligned left or right it is written turned,
// centred on the plot height.

#include <string>

#include "platform/graphics/font.h"
#include "scope/views/optional_view.h"

class TNZDisplayTitle : public TNZOptionalView {
    PLATFORM_CLASS(TNZDisplayTitle, TNZOptionalView)
public:
    explicit TNZDisplayTitle(INZDisplayHost* ADisplay);

    const std::string& Text() const { return FText; }
    void SetText(const std::string& AValue);
    platform::TFont* Font() const { return &FFont; }
    void SetFont(platform::TFont* AValue) { FFont.Assign(AValue); }

    platform::TSize GetDefaultRect() const override;
    void Draw(TNZDisplayDrawPart ADrawPart, platform::TCanvas* ACanvas, bool Vertical, bool Printing) override;

private:
    std::string FText;
    mutable platform::TFont FFont;
};

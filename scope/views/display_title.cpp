/*
 * Measures and paints a band of text. A change of text or font asks the surface to recalculate,
 * and the band's thickness then comes from the font's height or from a fixed size. Drawing uses
 * the same FFont as measuring, inside the rectangle that was assigned to the view.
 */
#include "scope/views/display_title.h"

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TNZDisplayTitle::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayTitle>("TNZDisplayTitle")
                                        .Property("Font", &TNZDisplayTitle::Font, &TNZDisplayTitle::SetFont)
                                        .Property("Text", &TNZDisplayTitle::Text, &TNZDisplayTitle::SetText)
                                        .Build();
    return info;
}

TNZDisplayTitle::TNZDisplayTitle(INZDisplayHost* ADisplay) : TNZOptionalView(ADisplay)
{
    FAlign = vaTop;
    FFont.SetColor(clWhite);
    FFont.SetName("Arial");
    FFont.SetSize(16);
    FFont.SetStyle({fsBold});
    // Hooked up last, so the font settings above ask for no recalculation while the object is
    // still being built.
    FFont.OnChange = [this](TObject*) { FSurface->Recalculate(); };
}

void TNZDisplayTitle::SetText(const std::string& AValue)
{
    FLock->Setter(FText, AValue, [this] { FSurface->Recalculate(); });
}

TSize TNZDisplayTitle::GetDefaultRect() const
{
    TSize size{-1, 0};
    if (FViewSize.AutoSize()) {
        TCanvas* canvas = FSurface->GetDrawCanvas();
        canvas->SetFont(&FFont);
        size.cy = canvas->TextHeight("Xg") + 16;
    } else {
        size.cy = static_cast<int>(FViewSize.Size());
    }
    // The thickness is worked out in cy; a side band needs it in cx, so {-1, 30} becomes {30, -1}.
    if (FAlign == vaLeft || FAlign == vaRight) std::swap(size.cx, size.cy);
    return size;
}

void TNZDisplayTitle::Draw(TNZDisplayDrawPart, TCanvas* ACanvas, bool, bool)
{
    if (FBackground.UseControlColor()) {
        ACanvas->Brush()->SetStyle(bsClear);
    } else {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(FBackground.Color());
        ACanvas->FillRect(FDrawRect);
        ACanvas->Brush()->SetStyle(bsClear);
    }
    ACanvas->SetFont(&FFont);
    const int plotWidth = FSurface->PlotWidth();
    const int plotHeight = FSurface->PlotHeight();
    if (FAlign == vaLeft || FAlign == vaRight) {
        // Turned text: reads upwards on the left, downwards on the right.
        ACanvas->Font()->SetOrientation(FAlign == vaLeft ? 900 : 2700);
        // The start point lies half the text's length from the middle, below it for upward text
        // and above it for downward: with plotHeight 400 and w 100, the left text starts at 250
        // and the right one at 150, both covering 150 to 250.
        const int w = ACanvas->TextWidth(FText);
        if (FAlign == vaLeft)
            ACanvas->TextOut(FDrawRect.Left + 4, plotHeight / 2 + w - w / 2, FText);
        else
            ACanvas->TextOut(FDrawRect.Right - 4, plotHeight / 2 - w / 2, FText);
        ACanvas->Font()->SetOrientation(0);
        return;
    }
    const int w = ACanvas->TextWidth(FText);
    ACanvas->TextOut(plotWidth / 2 - w / 2, FDrawRect.Top + 4, FText);
}

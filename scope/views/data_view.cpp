#include "scope/views/data_view.h"

#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"
#include "scope/axes/grid_settings.h"
#include "scope/core/data_chart.h"
#include "scope/core/display_zoom.h"

using namespace platform;

const TClassInfo& TNZScopeDataView::StaticClassInfo()
{
    using C = TNZScopeDataView;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZScopeDataView").Property("Border", &C::Border, &C::SetBorder).Build();
    return info;
}

TNZScopeDataView::TNZScopeDataView(TNZDataChart* AScope)
    : TNZScopeDataViewMouse(AScope), FScope(AScope), FBorder(std::make_unique<TNZDisplayGridLineSettings>(AScope))
{
    FBorder->Pen()->SetColor(clGreen);
}

TNZScopeDataView::~TNZScopeDataView() = default;

void TNZScopeDataView::SetBorder(TNZDisplayGridLineSettings* Value)
{
    FBorder->Assign(Value);
}

void TNZScopeDataView::Draw(TNZDisplayDrawPart, TCanvas* ACanvas, bool, bool)
{
    ACanvas->Pen()->SetStyle(psSolid);
    if (FBackground.UseControlColor()) {
        // The scene has filled the control with its colour already.
        ACanvas->Brush()->SetColor(FDisplay->Color());
    } else {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(FBackground.Color());
        ACanvas->FillRect(FDrawRect);
    }
    ACanvas->Brush()->SetStyle(bsClear);
    if (FBorder->Visible()) {
        ACanvas->Pen()->Assign(FBorder->Pen());
        ACanvas->Rectangle(FDrawRect);
    }
    ACanvas->Brush()->SetStyle(bsSolid);
    if (FDisplay->GetMainYAxis()) ACanvas->SetFont(FDisplay->GetMainYAxis()->GetFont());
    ACanvas->Brush()->SetStyle(bsClear);
    const TNZDisplayAxisList& axes = FDisplay->Axes();
    for (auto it = axes.rbegin(); it != axes.rend(); ++it) {
        TNZDisplayAxis* axis = *it;
        const TNZTickPainter horizontal = [this, axis](TNZTrackingOptionalAxis*, TCanvas* c, int p, double, bool minor,
                                                       int, bool zero) { DrawGridLine(axis, c, p, minor, zero, true); };
        const TNZTickPainter vertical = [this, axis](TNZTrackingOptionalAxis*, TCanvas* c, int p, double, bool minor,
                                                     int, bool zero) { DrawGridLine(axis, c, p, minor, zero, false); };
        axis->EnumerateTicks(true, ACanvas, true, true, horizontal, vertical);
    }
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TNZScopeDataView::DrawGridLine(TNZDisplayAxis* AAxis, TCanvas* ACanvas, int APixel, bool AMinor, bool AZero,
                                    bool AHorizontal)
{
    // Minor ticks have no grid line.
    if (AMinor) return;
    if (!AHorizontal) ACanvas->Pen()->SetStyle(psSolid);
    TNZDisplayGridDirectionalLinesSettings* grid = AAxis->GetGridSettings();
    if (!grid) return;
    TNZDisplayGridLineSettings* line = AZero ? grid->ZeroLine() : grid->Lines();
    if (!line->Visible()) return;
    ACanvas->Pen()->Assign(line->Pen());
    if (AHorizontal) {
        ACanvas->MoveTo(FDrawRect.Left, APixel);
        ACanvas->LineTo(FDrawRect.Right - 1, APixel);
    } else {
        ACanvas->MoveTo(APixel, FDrawRect.Top);
        ACanvas->LineTo(APixel, FDrawRect.Bottom - 1);
    }
}

void TNZScopeDataView::ReadLegacyGridColor(TReader& Reader, bool AZeroLine)
{
    TColor color = 0;
    if (Reader.NextValue() == vaIdent) {
        if (!IdentToColor(Reader.ReadIdent(), color)) return;
    } else {
        color = Reader.ReadInteger();
    }
    for (TNZDisplayAxis* axis : {FDisplay->GetMainXAxis(), FDisplay->GetMainYAxis()}) {
        TNZDisplayGridDirectionalLinesSettings* grid = axis ? axis->GetGridSettings() : nullptr;
        if (grid) (AZeroLine ? grid->ZeroLine() : grid->Lines())->Pen()->SetColor(color);
    }
}

void TNZScopeDataView::DefineProperties(TFiler& Filer)
{
    TNZCustomColorDisplayView::DefineProperties(Filer);
    // Older forms: read, never written again.
    Filer.DefineProperty(
        "GridColor", [this](TReader& Reader) { ReadLegacyGridColor(Reader, false); }, nullptr, false);
    Filer.DefineProperty(
        "ZeroGridColor", [this](TReader& Reader) { ReadLegacyGridColor(Reader, true); }, nullptr, false);
}

bool TNZScopeDataView::IsMouseZoomSelecting() const
{
    return FLeftMouseDown && FDisplay->Zooming()->MouseZoom();
}


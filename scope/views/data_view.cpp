/*
 * Paints the plot area from back to front: background, border, then the grid, which the scene
 * draws because the axes belong to it. The mouse state is kept by the base class and only read
 * here, to tell whether a zoom selection is under way. Streaming also accepts two older colour
 * entries, which go straight to the scene instead of being kept in the view.
 */
#include "scope/views/data_view.h"

#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"
#include "scope/display/display_zoom.h"
#include "scope/views/grid_settings.h"

using namespace platform;

const TClassInfo& TNZScopeDataView::StaticClassInfo()
{
    using C = TNZScopeDataView;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZScopeDataView").Property("Border", &C::Border, &C::SetBorder).Build();
    return info;
}

TNZScopeDataView::TNZScopeDataView(INZDisplayHost* ADisplay)
    : TNZScopeDataViewMouse(ADisplay), FBorder(std::make_unique<TNZDisplayGridLineSettings>(ADisplay))
{
    FBorder->Pen()->SetColor(clGreen);
}

TNZScopeDataView::~TNZScopeDataView() = default;

// The border object made in the constructor stays for the view's whole life; Value is handed to
// Assign and not adopted.
void TNZScopeDataView::SetBorder(TNZDisplayGridLineSettings* Value) { FBorder->Assign(Value); }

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
    // A clear brush makes Rectangle draw the outline alone; a solid one would paint over the
    // background just laid down.
    ACanvas->Brush()->SetStyle(bsClear);
    if (FBorder->Visible()) {
        ACanvas->Pen()->Assign(FBorder->Pen());
        ACanvas->Rectangle(FDrawRect);
    }
    ACanvas->Brush()->SetStyle(bsSolid);
    if (Scene()) Scene()->SceneDrawGrid(ACanvas, FDrawRect);
    ACanvas->Brush()->SetStyle(bsSolid);
}

// The value may be a colour name or a number. An unknown name leaves the grid as it is; without a
// scene the value is read and dropped, so the scene must be set before loading.
void TNZScopeDataView::ReadLegacyGridColor(TReader& Reader, bool AZeroLine)
{
    TColor color = 0;
    if (Reader.NextValue() == vaIdent) {
        if (!IdentToColor(Reader.ReadIdent(), color)) return;
    } else {
        color = Reader.ReadInteger();
    }
    if (Scene()) Scene()->SceneSetGridColor(color, AZeroLine);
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

bool TNZScopeDataView::IsMouseZoomSelecting() const { return FLeftMouseDown && FDisplay->Zooming()->MouseZoom(); }

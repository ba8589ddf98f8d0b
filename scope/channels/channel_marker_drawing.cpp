/*
 * Draws a channel's markers at the pixels of their samples and, when not printing, the ghost of
 * the one being dragged. Both passes use one helper, which turns a data position into an index in
 * the screen buffers and hands the pixel and values there to the drawing call. The canvas's pen
 * and brush are copied beforehand and put back after each pass, so that what a marker sets does
 * not reach later drawing.
 */
#include "scope/channels/channel_marker_drawing.h"

#include <algorithm>

#include "platform/graphics/brush.h"
#include "platform/graphics/pen.h"
#include "scope/axes/display_axis.h"
#include "scope/channels/scope_channel.h"
#include "scope/display/display_host.h"
#include "scope/markers/marker_group.h"
#include "scope/views/data_view.h"

using namespace platform;

void DrawChannelMarkers(TNZScopeChannel* AChannel, TCanvas* ACanvas, bool APrinting, const TRect& ARect)
{
    TNZScopeChannelMarkers* markers = AChannel->DrawMarkers();
    if (markers->Count() == 0) return;
    const Ref<INZIntegerBuffer>& px = AChannel->ScaledX();
    const Ref<INZIntegerBuffer>& py = AChannel->ScaledY();
    const Ref<INZRealBuffer>& xv = AChannel->XScreenData();
    const Ref<INZRealBuffer>& yv = AChannel->YScreenData();
    if (!px || !py || !xv || !yv) return;
    // The samples on screen: [start, start + d).
    const int start = AChannel->ScreenStartIndex();
    const int d = static_cast<int>(std::min({px->GetSize(), py->GetSize(), xv->GetSize(), yv->GetSize()}));
    TNZDisplayAxis* xAxis = AChannel->GetXAxis();
    // Returns false without drawing when the sample is not on screen: with start = 100 and d = 50,
    // positions 100 to 149 draw. Without an X axis the raw X value is passed on.
    auto drawAt = [&](int APosition, auto ADraw) {
        const int i = APosition - start;
        if (i < 0 || i >= d) return false;
        ADraw(px->Read()[i], py->Read()[i], xAxis ? xAxis->DataToTick(xv->Read()[i]) : xv->Read()[i], yv->Read()[i]);
        return true;
    };

    TPen pen;
    TBrush brush;
    pen.Assign(ACanvas->Pen());
    brush.Assign(ACanvas->Brush());
    for (int k = 0; k < markers->Count(); ++k) {
        TNZScopeChannelMarker* marker = markers->GetItem(k);
        const TNZScopeMarkerGroup* group = marker->MarkerGroup();
        if (!group || !group->Visible()) continue;
        const bool drawn = drawAt(marker->Position(), [&](int x, int y, double position, double value) {
            marker->Draw(ACanvas, ARect, x, y, position, value, APrinting);
        });
        if (!drawn) marker->ClearDrawData();
    }
    ACanvas->SetPen(&pen);
    ACanvas->SetBrush(&brush);

    // Only a channel of the scope has a data view that drags its markers.
    const TNZScopeDataView* view = AChannel->Scope() ? AChannel->Display()->GetDataView() : nullptr;
    if (APrinting || !view || view->FDraggedMarkerChannel != AChannel) return;
    TNZScopeChannelMarker* dragged = view->FDraggedMarker;
    // No ghost while the drag is still at the marker's own position, nor for a marker whose group
    // is hidden or missing.
    if (!dragged || !dragged->MarkerGroup() || !dragged->MarkerGroup()->Visible() ||
        view->FDraggedMarkerPosition == dragged->Position())
        return;
    // The result is not needed here: a drag position off screen just draws no ghost.
    drawAt(view->FDraggedMarkerPosition, [&](int x, int y, double position, double value) {
        dragged->DrawDragGhost(ACanvas, x, y, position, value);
    });
    ACanvas->SetPen(&pen);
    ACanvas->SetBrush(&brush);
}

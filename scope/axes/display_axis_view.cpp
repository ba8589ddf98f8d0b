// What every axis does on the screen beyond its ticks: the axis line, the
// caption (turned beside a vertical axis) with its button, the pan by
// dragging a zoomed axis and the zoom by the wheel.
#include <algorithm>

#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"
#include "scope/display/display_host.h"
#include "scope/display/display_zoom.h"
#include "scope/toolbars/axis_toolbar.h"
#include "scope/views/data_view.h"

using namespace platform;

const TClassInfo& TNZViewButtonSettings::StaticClassInfo()
{
    // The static reference is set up on the first call and reused afterwards, so each later call
    // returns the same class info.
    static const TClassInfo& info = TClassBuilder<TNZViewButtonSettings>("TNZViewButtonSettings").Build();
    return info;
}

// Sets up the canvas, draws the base line if asked, then has EnumerateTicks call DrawTickMark for
// the marks and labels. The unnamed last parameter is ignored: the side comes from GetViewAlign.
// DrawTickMark measures its text with whatever font is selected, so SetFont has to come before the
// ticks.
void TNZDisplayAxis::DrawAxis(TCanvas* ACanvas, bool ADrawLine, bool)
{
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetColor(FColor);
    ACanvas->SetFont(&FFont);
    ACanvas->Brush()->SetStyle(bsClear);
    if (ADrawLine) {
        // The line spans the data view rather than the axis rectangle, so it ends where the plot
        // ends. It sits the label margin plus two pixels in from the edge facing the data, the
        // same offset at which DrawTickMark starts its marks, so the two have to change together.
        const TRect view = FDisplay->GetDataView()->DrawRect();
        const int m = GetLabelMargin();
        switch (GetViewAlign()) {
        case vaTop:
            ACanvas->MoveTo(view.Left, FDrawRect.Bottom - m - 2);
            ACanvas->LineTo(view.Right, FDrawRect.Bottom - m - 2);
            break;
        case vaBottom:
            ACanvas->MoveTo(view.Left, FDrawRect.Top + m + 2);
            ACanvas->LineTo(view.Right, FDrawRect.Top + m + 2);
            break;
        case vaLeft:
            ACanvas->MoveTo(FDrawRect.Right - m - 2, view.Top);
            ACanvas->LineTo(FDrawRect.Right - m - 2, view.Bottom);
            break;
        default:
            ACanvas->MoveTo(FDrawRect.Left + m + 2, view.Top);
            ACanvas->LineTo(FDrawRect.Left + m + 2, view.Bottom);
            break;
        }
    }
    // One painter serves both major and minor ticks, because the minor flag it passes on already
    // tells DrawTickMark which kind to draw.
    const TNZTickPainter painter = [this](TNZTrackingOptionalAxis*, TCanvas* c, int p, double v, bool minor, int off,
                                          bool zero) { DrawTickMark(c, p, v, minor, off, zero); };
    EnumerateTicks(true, ACanvas, false, true, painter, painter);
}

void TNZDisplayAxis::Draw(TNZDisplayDrawPart, TCanvas* ACanvas, bool, bool Printing)
{
    // An auto-hiding toolbar shows while the mouse is over the axis or over
    // the toolbar itself; never in print-outs.
    if (Printing || !FToolBar->Visible()) return;
    if (!FToolBar->AutoHide() || FMouseIsInView || FToolBar->MouseIsInView() ||
        FDisplay->Control()->ComponentState().Contains(csDesigning))
        FToolBar->Draw(ACanvas);
}

// Draws ticks and labels only: without the base line, background, caption or toolbar that
// DrawFrame adds.
void TNZDisplayAxis::DrawEx(TNZDisplayDrawPart, TCanvas* ACanvas, bool Vertical) { DrawAxis(ACanvas, false, Vertical); }

// Paints from back to front: background, tracking line, axis with ticks, caption, toolbar. Each
// step may cover the one before it, so moving the fill further down would wipe out what is already
// drawn.
void TNZDisplayAxis::DrawFrame(TNZDisplayDrawPart ADrawPart, TCanvas* ACanvas, bool Vertical, bool Printing,
                               bool ATurnedCaption, int ATrackSize)
{
    if (!FBackground.UseControlColor()) {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(FBackground.Color());
        ACanvas->FillRect(FDrawRect);
    }
    ACanvas->Pen()->SetStyle(psSolid);
    // The tracking line goes in before the ticks and labels so that they stay readable on top of
    // it. It is left out of print-outs and the designer, where there is no live mouse position to
    // follow.
    if (FTrackCursor && !FDisplay->Control()->ComponentState().Contains(csDesigning) && !Printing && FMouseIsIn)
        DrawTrackLine(ACanvas, ATrackSize);
    DrawAxis(ACanvas, true, Vertical);
    if (FAxisLabel->Visible()) {
        if (ATurnedCaption)
            DrawVerticalAxisLabel(ACanvas, FAxisLabel->Font(), Printing);
        else
            DrawHorizontalAxisLabel(ACanvas, FAxisLabel->Font(), Printing);
    }
    // The qualified name calls this class's own Draw, which paints just the toolbar, and bypasses
    // any override in a derived axis.
    TNZDisplayAxis::Draw(ADrawPart, ACanvas, Vertical, Printing);
}

// Returns the caption's box, shared by the painting methods and ButtonHitTest, so a change here
// moves both the text and its clickable area. It leaves the caption font selected on the canvas. A
// vertical axis aligned neither left nor right gets an empty rectangle, which ButtonHitTest takes
// as no hit.
TRect TNZDisplayAxis::CaptionRect(TCanvas* ACanvas, bool AFromText)
{
    const std::string text = GetAxisLabelText();
    const TNZScopeDataView* dataView = FDisplay->GetDataView();
    const TRect view = dataView->DrawRect();
    ACanvas->SetFont(FAxisLabel->Font());
    const int tw = ACanvas->TextWidth(text);
    TRect r;
    if (!GetIsVerticalAxis()) {
        const int th = ACanvas->TextHeight("Xg");
        // Centred on the view's width, which counts one pixel less than its rectangle.
        r.Left = dataView->Left() + dataView->Width() / 2 - tw / 2;
        r.Right = r.Left + tw + 1;
        r.Top = GetViewAlign() == vaTop ? FDrawRect.Top + 2 : FDrawRect.Bottom - th - 2;
        r.Bottom = r.Top + th;
        return r;
    }
    const int th = AFromText ? ACanvas->TextHeight(text) : ACanvas->TextHeight("Xg");
    // For turned text the measured width becomes the height of the box. With a view from 0 to 201
    // and a text width of 40, the top is 200 / 2 - 20 = 80 and the bottom 80 + 41 = 121.
    r.Top = view.Top + (view.Bottom - view.Top - 1) / 2 - tw / 2;
    r.Bottom = r.Top + tw + 1;
    switch (GetViewAlign()) {
    case vaLeft:
        // Both branches put the box two pixels inside the outer edge and make it th wide; what
        // differs is whether th was measured on the caption itself or on the sample letters.
        if (AFromText) {
            r.Right = FDrawRect.Left + th + 2;
            r.Left = r.Right - th;
        } else {
            r.Left = FDrawRect.Left + 2;
            r.Right = r.Left + th;
        }
        break;
    case vaRight:
        r.Right = FDrawRect.Right - 2;
        r.Left = r.Right - th;
        break;
    default: return {};
    }
    return r;
}

namespace {

// The lit caption: filled, framed one pixel outside, corners in the frame colour.
void DrawCaptionButton(TCanvas* ACanvas, const TRect& R, TColor AFill, TColor ABorder)
{
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(AFill);
    ACanvas->FillRect(R);
    ACanvas->Pen()->SetColor(ABorder);
    auto line = [ACanvas](int x1, int y1, int x2, int y2) {
        ACanvas->MoveTo(x1, y1);
        ACanvas->LineTo(x2, y2);
    };
    // Right and Bottom lie one past the last filled pixel, so lines drawn there are already
    // outside the box. For a box from 10 to 20 across, the upright lines stand at x = 9 and x =
    // 20. The outer corners stay unpainted, and the four pixels set inside the fill join the sides
    // diagonally, which gives a rounded look.
    line(R.Left, R.Top - 1, R.Right, R.Top - 1);
    line(R.Left - 1, R.Top, R.Left - 1, R.Bottom);
    line(R.Left, R.Bottom, R.Right, R.Bottom);
    line(R.Right, R.Top, R.Right, R.Bottom);
    ACanvas->SetPixel(R.Left, R.Top, ABorder);
    ACanvas->SetPixel(R.Right - 1, R.Top, ABorder);
    ACanvas->SetPixel(R.Left, R.Bottom - 1, ABorder);
    ACanvas->SetPixel(R.Right - 1, R.Bottom - 1, ABorder);
}

} // namespace

// Selects the caption font and, on screen only, paints the lit button behind the text. The pressed
// colours win over the hover colours. Callers must draw their text after this, or the fill would
// cover it.
void TNZDisplayAxis::DrawCaptionBase(TCanvas* ACanvas, TFont* AFont, bool APrinting, const TRect& R)
{
    ACanvas->SetFont(AFont);
    ACanvas->Pen()->SetStyle(psSolid);
    if (!APrinting && FLabelButtonShown)
        DrawCaptionButton(ACanvas, R, FLabelButtonDown ? FButton->MouseDownColor() : FButton->MouseOverColor(),
                          FLabelButtonDown ? FButton->MouseDownBorderColor() : FButton->MouseOverBorderColor());
    // The button may have left a solid brush behind; clearing it keeps the text from painting its
    // own background over the button or axis.
    ACanvas->Brush()->SetStyle(bsClear);
}

// Maps a side to its place in a display turned upright: bottom and left change places, as do right
// and top. Applying it twice gives back the original side. The default branch stands for vaTop.
TNZViewAlign TNZDisplayAxis::TurnedAlign(TNZViewAlign AAlign) const
{
    if (!FDisplay->GetIsVertical()) return AAlign;
    switch (AAlign) {
    case vaBottom: return vaLeft;
    case vaLeft: return vaBottom;
    case vaRight: return vaTop;
    default: return vaRight;
    }
}

void TNZDisplayAxis::ZoomedTickWindow(double& AMin, double& AMax)
{
    AMin = TickZoomedMin();
    AMax = TickZoomedMax();
    // Ticks need a window with some width, so a window of 5 to 5 is widened to 4 to 6. Only exact
    // equality triggers this; a very narrow window is passed through as it is.
    if (AMin == AMax) {
        AMin -= 1;
        AMax += 1;
    }
}

void TNZDisplayAxis::SetZoomWindow(double AMin, double AMax)
{
    FZoomMin = std::min(AMin, AMax);
    FZoomMax = std::max(AMin, AMax);
    if (FZoomMax < FZoomMin + 0.0001) FZoomMax = FZoomMin + 0.0001;
    ClampZoom();
    FZoomed = true;
}

// Must run before the window changes, since both the undo step and AOld have to capture the ranges
// still in place. AOld is then handed to ZoomFinished, which reports the change against it.
void TNZDisplayAxis::ZoomStarted(bool SaveHistory, TNZRealRanges& AOld)
{
    if (SaveHistory) FDisplay->SaveZoomUndo(false);
    AOld = FDisplay->ReadOldRanges();
}

void TNZDisplayAxis::ZoomFinished(const TNZRealRanges& AOld)
{
    FDisplay->InvalidateRefresh();
    FDisplay->DoZoomChanged(AOld, zoZoom);
}

std::string TNZDisplayAxis::LabelOf(double AValue)
{
    std::string text;
    FormatTickLabel(text, AValue);
    return text;
}

int TNZDisplayAxis::LabelWidth(double AValue)
{
    const std::string text = LabelOf(AValue);
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    canvas->SetFont(GetFont());
    return canvas->TextWidth(text);
}

// Works out how much room the axis needs. A label width of 30 and a text height of 13 give 46 by
// 29, and a visible caption 13 high adds 17 to each side, making 63 by 46. With a fixed size
// ATrackSize is not written, so the caller's value stays.
TSize TNZDisplayAxis::AutoSizedRect(int ALabelWidth, int& ATrackSize, bool AYAxis)
{
    if (!FViewSize.AutoSize()) return {static_cast<int>(FViewSize.Size()), static_cast<int>(FViewSize.Size())};
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    canvas->SetFont(GetFont());
    TSize size{ALabelWidth + 16, canvas->TextHeight("Xg") + 16};
    // The labels' width counts for a Y axis in an upright-standing layout or for any other axis
    // when the display is turned; otherwise their height counts. The track size is taken before
    // the caption is added, so it covers the tick and label area only.
    const bool alongWidth = AYAxis != FDisplay->GetIsVertical();
    ATrackSize = alongWidth ? size.cx - 1 : size.cy - 1;
    if (FAxisLabel->Visible()) {
        canvas->SetFont(FAxisLabel->Font());
        // Both sides grow by the caption's text height, because beside a vertical axis the caption
        // is turned and that height takes up width.
        const int grow = canvas->TextHeight("Xg") + 4;
        size.cx += grow;
        size.cy += grow;
    }
    return size;
}

void TNZDisplayAxis::DrawVerticalAxisLabel(TCanvas* ACanvas, TFont* AFont, bool APrinting)
{
    const std::string text = GetAxisLabelText();
    const TNZViewAlign align = GetViewAlign();
    const TRect r = CaptionRect(ACanvas, true);
    DrawCaptionBase(ACanvas, AFont, APrinting, r);
    // Orientation is in tenths of a degree: 900 reads upwards and 2700 downwards. The text
    // therefore starts at the bottom left corner of the box on one side and at the top right
    // corner on the other. It is set after DrawCaptionBase, which selects the font.
    ACanvas->Font()->SetOrientation(align == vaRight ? 2700 : 900);
    if (align == vaRight)
        ACanvas->TextOut(r.Right, r.Top, text);
    else
        ACanvas->TextOut(r.Left, r.Bottom, text);
    // Text drawn next with this canvas font would come out turned if the angle were left in place.
    ACanvas->Font()->SetOrientation(0);
}

void TNZDisplayAxis::DrawHorizontalAxisLabel(TCanvas* ACanvas, TFont* AFont, bool APrinting)
{
    const std::string text = GetAxisLabelText();
    const TRect r = CaptionRect(ACanvas, false);
    DrawCaptionBase(ACanvas, AFont, APrinting, r);
    ACanvas->TextOut(r.Left, r.Top, text);
}

// Decides whether the mouse is over the caption, then brings cursor and picture into line.
// AForceInvalidate is for presses and releases, where the button's colours change although the
// hover state may not.
void TNZDisplayAxis::ButtonHitTest(int X, int Y, bool AForceInvalidate)
{
    if (!FButton->Enabled()) return;
    const bool prev = FLabelButtonShown;
    FLabelButtonShown = false;
    if (!FMouseIsInView || !FAxisLabel->Visible()) return;
    const TRect r = CaptionRect(FDisplay->GetDrawCanvas(), false);
    // The width test rejects the empty rectangle that CaptionRect returns for an alignment it does
    // not handle.
    if (r.Left < r.Right && r.Contains({X, Y})) FLabelButtonShown = true;
    if (!AForceInvalidate && prev == FLabelButtonShown) return;
    // Checking ToolCursorShown first keeps showing and restoring in pairs, so repeated moves over
    // the caption do not show the cursor again.
    if (!FLabelButtonShown && FDisplay->ToolCursorShown())
        FDisplay->RestoreToolCursor();
    else if (FLabelButtonShown && !FDisplay->ToolCursorShown())
        FDisplay->ShowToolCursor(FButton->Cursor());
    FDisplay->Invalidate();
}

// Keeps the press point and the zoom window as they were when the drag began, giving the pan a
// fixed starting state.
void TNZDisplayAxis::StartMousePan(int X, int Y)
{
    FLeftMouseDownPoint = {X, Y};
    FMouseZoomMin = TickZoomedMin();
    FMouseZoomMax = TickZoomedMax();
}

void TNZDisplayAxis::MouseMove(TShiftState Shift, int X, int Y, bool& AHandled)
{
    TNZTrackingOptionalAxis::MouseMove(Shift, X, Y, AHandled);
    ButtonHitTest(X, Y, false);
    if (FLeftMouseButtonDown && FZooming->MousePan()) MousePan({X, Y});
}

// The base class gets the press first, then the caption button. The OnClick handler can claim the
// click by setting AHandled; otherwise the axis properties are shown. A press beside the caption
// leaves AHandled false, so BeginMousePan can still use it.
void TNZDisplayAxis::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInRect, bool& AHandled)
{
    TNZTrackingOptionalAxis::MouseDown(Button, Shift, X, Y, AInRect, AHandled);
    if (AHandled || Button != mbLeft) return;
    ButtonHitTest(X, Y, true);
    FLabelButtonDown = FLabelButtonShown;
    if (!FLabelButtonShown) return;
    if (FButton->OnClick()) FButton->OnClick()(this, AHandled);
    if (AHandled) return;
    AHandled = true;
    // Set before the dialog opens, this marks the press as used up: BeginMousePan refuses to start
    // a drag while it is set.
    FDialogShown = true;
    FDisplay->ShowAxisProperties(FDisplay->GetAxisIndex(this));
}

void TNZDisplayAxis::BeginMousePan(TMouseButton Button, int X, int Y, bool AInRect, bool& AHandled)
{
    if (!AHandled && Button == mbLeft && !FDialogShown && AInRect) {
        AHandled = true;
        FLeftMouseButtonDown = true;
        StartMousePan(X, Y);
    }
    // Cleared on each call, whether or not a pan began, so a dialog blocks just the one press.
    FDialogShown = false;
}

// A left release ends both the button press and the drag wherever it happens; AInView is merely
// passed to the base class.
void TNZDisplayAxis::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView)
{
    TNZTrackingOptionalAxis::MouseUp(Button, Shift, X, Y, AInView);
    if (Button != mbLeft) return;
    ButtonHitTest(X, Y, true);
    FLabelButtonDown = false;
    FLeftMouseButtonDown = false;
}

void TNZDisplayAxis::MouseWheelDown(TShiftState, const TPoint& MousePos)
{
    if (FZooming->MouseWheelEnabled()) FDisplay->AxisWheelZoom(this, MousePos, 1.1);
}

void TNZDisplayAxis::MouseWheelUp(TShiftState, const TPoint& MousePos)
{
    if (FZooming->MouseWheelEnabled()) FDisplay->AxisWheelZoom(this, MousePos, 0.9);
}

void TNZDisplayAxis::ViewMouseEnter()
{
    TNZTrackingOptionalAxis::ViewMouseEnter();
    if (FToolBar->Visible() && FToolBar->AutoHide()) FDisplay->InvalidateRefresh();
}

void TNZDisplayAxis::ViewMouseLeave()
{
    TNZTrackingOptionalAxis::ViewMouseLeave();
    // Besides an auto-hiding toolbar that has to vanish, a toolbar with a highlighted button needs
    // a repaint, or the highlight would stay on screen.
    if ((FToolBar->Visible() && FToolBar->AutoHide()) || FToolBar->HasHighlighted()) FDisplay->InvalidateRefresh();
    if (FLabelButtonShown) {
        FLabelButtonShown = false;
        FLabelButtonDown = false;
        FDisplay->InvalidateRefresh();
    }
}

// The undo step and the old ranges must be taken before ZoomByValue replaces the window.
// ToolBarZoomOut follows the same order with the factor 2.0.
void TNZDisplayAxis::ToolBarZoomIn()
{
    FDisplay->SaveZoomUndo(false);
    const TNZRealRanges old = FDisplay->ReadOldRanges();
    ZoomByValue(0.5);
    FDisplay->DoZoomChanged(old, zoZoom);
}

void TNZDisplayAxis::ToolBarZoomOut()
{
    FDisplay->SaveZoomUndo(false);
    const TNZRealRanges old = FDisplay->ReadOldRanges();
    ZoomByValue(2.0);
    FDisplay->DoZoomChanged(old, zoZoom);
}

void TNZDisplayAxis::ToolBarZoomOff()
{
    FDisplay->SaveZoomUndo(false);
    ResetAxisZoom();
}

// Replaces AValue with the closest buffer entry and returns true, or leaves it alone and returns
// false. For entries 1, 4 and 9, a value of 5 becomes 4. The entries need not be sorted, and on a
// tie the earlier one wins. A missing buffer or one with fewer than two entries returns false.
bool TNZDisplayAxis::SnapToNearest(const INZRealBuffer::Ptr& ABuffer, double& AValue)
{
    if (!ABuffer || ABuffer->GetSize() <= 1) return false;
    const double* values = ABuffer->Read();
    const std::uint32_t n = ABuffer->GetSize();
    double smallest = values[0], largest = values[0], nearest = values[0];
    for (std::uint32_t i = 1; i < n; ++i) {
        smallest = std::min(smallest, values[i]);
        largest = std::max(largest, values[i]);
        if (std::abs(values[i] - AValue) < std::abs(nearest - AValue)) nearest = values[i];
    }
    // The bounds are strict, so a value equal to the smallest or largest entry is not snapped.
    // Because the test is negated, a NaN also ends up here.
    if (!(smallest < AValue && AValue < largest)) return false;
    AValue = nearest;
    return true;
}

// Accepts properties from older streams and passes them to their present owners. With no writer
// and the has-data flag false, they are read but not written back.
void TNZDisplayAxis::DefineLegacyFormat(TFiler& Filer)
{
    Filer.DefineProperty(
        "FixedPrecision", [this](TReader& Reader) { FFormat->SetFixedPrecision(Reader.ReadBoolean()); }, nullptr,
        false);
    Filer.DefineProperty(
        "Precision", [this](TReader& Reader) { FFormat->SetPrecision(Reader.ReadInteger()); }, nullptr, false);
    Filer.DefineProperty(
        "Logarithmic",
        [this](TReader& Reader) {
            // Only a true value acts; a stored false leaves the scale mode as it is instead of
            // forcing it to linear.
            if (Reader.ReadBoolean()) SetScaleMode(smLogarithmic);
        },
        nullptr, false);
}

// Both list markers must be consumed, even for an empty list, or the reader would be out of step
// for the next property.
std::vector<double> TNZDisplayAxis::ReadFloatList(TReader& Reader)
{
    std::vector<double> values;
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
        values.push_back(static_cast<double>(Reader.ReadFloat()));
    Reader.ReadListEnd();
    return values;
}

/*
 * Measures the distance between two cursors and shows it as a line with a label, a filled
 * selection and a legend symbol. The link registers with both cursors, so that a removed one can
 * be replaced, and cursor indexes read too early wait until ResolveCursors. For drawing and hit
 * testing, Prepare turns the cursor pair into a Measure for one direction, and the other methods
 * work on that without caring how the display is turned. Drag and highlight state lives in the
 * data view, which the link reads while drawing and must clear of itself when it is destroyed.
 */
#include "scope/elements/cursors/cursor_link.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"
#include "scope/base/least_used.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/elements/element_chart.h"
#include "scope/elements/replacement.h"
#include "scope/elements/value_text.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

const TClassInfo& TNZScopeMeasurementLine::StaticClassInfo()
{
    using C = TNZScopeMeasurementLine;
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeMeasurementLine")
                                        .Property("X", &C::X, &C::SetX)
                                        .Property("Y", &C::Y, &C::SetY)
                                        .Property("Color", &C::Color, &C::SetColor)
                                        .Default(0xFFFF)
                                        .Property("Style", &C::Style, &C::SetStyle)
                                        .Default(psDot)
                                        .Property("Mode", &C::Mode, &C::SetMode)
                                        .Default(pmCopy)
                                        .Property("MeasurementLabel", &C::MeasurementLabel, &C::SetMeasurementLabel)
                                        .Property("Visible", &C::Visible, &C::SetVisible)
                                        .Default(true)
                                        .Build();
    return info;
}

TNZScopeMeasurementLine::TNZScopeMeasurementLine(TNZDisplayCursorLink* AOwner)
    : TRQPersistent(AOwner),
      FOwner(AOwner),
      FLabel(std::make_unique<TNZOptionalLabel>(this, FLock, TNotifyEvent([this](TObject*) {
                                                    // The display is looked up at each change and may be
                                                    // null, in which case nothing is repainted.
                                                    if (FOwner->Display()) FOwner->Display()->InvalidateRefresh();
                                                })))
{}

TNZScopeMeasurementLine::~TNZScopeMeasurementLine() = default;

// The lock's notify, PropertyChanged, repaints.
void TNZScopeMeasurementLine::SetStyle(TPenStyle Value) { FLock->Setter(FStyle, Value); }

void TNZScopeMeasurementLine::SetMode(TPenMode Value) { FLock->Setter(FMode, Value); }

void TNZScopeMeasurementLine::PropertyChanged()
{
    if (FOwner->Display()) FOwner->Display()->InvalidateRefresh();
}

const TClassInfo& TNZScopeSelection::StaticClassInfo()
{
    using C = TNZScopeSelection;
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeSelection")
                                        .Property("Visible", &C::Visible, &C::SetVisible)
                                        .Default(false)
                                        .Property("Brush", &C::Brush, &C::SetBrush)
                                        .Build();
    return info;
}

TNZScopeSelection::TNZScopeSelection(TNZDisplayCursorLink* AOwner)
    : TRQPersistent(AOwner), FOwner(AOwner), FBrush(std::make_unique<TNZDisplayBrush>())
{
    FBrush->SetColor(clGray);
    // Attached after the grey is set, so that default raises no repaint; the destructor clears it
    // because it captures this object.
    FBrush->OnChange = [this](TObject*) { PropertyChanged(); };
}

TNZScopeSelection::~TNZScopeSelection() { FBrush->OnChange = {}; }

void TNZScopeSelection::PropertyChanged()
{
    if (FOwner->Display()) FOwner->Display()->InvalidateRefresh();
}

const TClassInfo& TNZDisplayCursorLink::StaticClassInfo()
{
    using C = TNZDisplayCursorLink;
    // Both index properties are marked as not stored. The form carries the pair in the
    // "CursorIndex_" entry that DefineProperties adds, which can also hold back indexes of cursors
    // that do not exist yet.
    static const TClassInfo& info =
        PublishMouseEvents(TClassBuilder<C>("TNZDisplayCursorLink")
                               .Property("BeginCursorIndex", &C::BeginCursorIndex, &C::SetBeginCursorIndex)
                               .Stored(false)
                               .Property("EndCursorIndex", &C::EndCursorIndex, &C::SetEndCursorIndex)
                               .Stored(false)
                               .Property("MeasurementLine", &C::MeasurementLine, &C::SetMeasurementLine)
                               .Property("Selection", &C::Selection, &C::SetSelection)
                               .Property("MouseCursor", &C::MouseCursor, &C::SetMouseCursor)
                               .Default(crHandPoint))
            .Build();
    return info;
}

TNZDisplayCursorLink::TNZDisplayCursorLink(TCollection* Collection)
    : TNZSceneItem(Collection),
      FLine(std::make_unique<TNZScopeMeasurementLine>(this)),
      FSelection(std::make_unique<TNZScopeSelection>(this))
{}

TNZDisplayCursorLink::~TNZDisplayCursorLink()
{
    // The cursors are told first, so that neither keeps a pointer to a link that is going away.
    if (FBegin) FBegin->DetachLink(this);
    if (FEnd) FEnd->DetachLink(this);
    FBegin = FEnd = nullptr;
    if (FOwner) {
        if (TNZScopeDataView* view = FOwner->GetDataView()) {
            // The view holds plain pointers to the dragged and the highlighted link and reads them
            // on later paints, so those that name this link are cleared before it is gone.
            if (view->FDraggedLink == this) view->FDraggedLink = nullptr;
            if (view->FExtHighlightCursorLink == this) view->FExtHighlightCursorLink = nullptr;
            view->Forget(this);
        }
        FOwner->Recalculate();
    }
}

void TNZDisplayCursorLink::AfterConstruction()
{
    inherited::AfterConstruction();
    // The number is the collection's count at this moment, not the item's index: a count of 3
    // gives "Link3".
    if (Collection()) SetName("Link" + std::to_string(Collection()->Count()));
}

INZElementChart* TNZDisplayCursorLink::Chart() const { return dynamic_cast<INZElementChart*>(FOwner); }

TNZDisplayCursorLinks* TNZDisplayCursorLink::Links() const
{
    return dynamic_cast<TNZDisplayCursorLinks*>(Collection());
}

// Shared by both ends. AField and AIndex must belong to the same end, or the stored index would no
// longer describe its cursor.
void TNZDisplayCursorLink::SetCursor(TNZDisplayCursor*& AField, std::int32_t& AIndex, TNZDisplayCursor* ACursor)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Setting the same cursor again changes nothing: no second registration and no refresh.
    if (AField == ACursor) return;
    // The old cursor is detached while AField still names it; after the assignment it could no
    // longer be reached from here.
    if (AField) AField->DetachLink(this);
    AField = ACursor;
    AIndex = ACursor ? ACursor->Index() : -1;
    if (ACursor) ACursor->AttachLink(this);
    FOwner->InvalidateRefresh();
}

void TNZDisplayCursorLink::SetBeginCursor(TNZDisplayCursor* ACursor) { SetCursor(FBegin, FBeginIndex, ACursor); }

void TNZDisplayCursorLink::SetEndCursor(TNZDisplayCursor* ACursor) { SetCursor(FEnd, FEndIndex, ACursor); }

// The index is asked of the cursor itself, because its place may have shifted since FBeginIndex
// was stored. That field serves to resolve a cursor while loading.
int TNZDisplayCursorLink::BeginCursorIndex() const { return FBegin ? FBegin->Index() : -1; }

int TNZDisplayCursorLink::EndCursorIndex() const { return FEnd ? FEnd->Index() : -1; }

void TNZDisplayCursorLink::SetBeginCursorIndex(int AIndex)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    TNZDisplayCursors* cursors = Chart()->Cursors();
    // An index out of range leaves the present cursor in place. Even -1 does not clear the end;
    // SetBeginCursor(nullptr) does.
    if (AIndex < 0 || AIndex >= cursors->Count()) return;
    SetBeginCursor(cursors->GetItem(AIndex));
}

void TNZDisplayCursorLink::SetEndCursorIndex(int AIndex)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    TNZDisplayCursors* cursors = Chart()->Cursors();
    if (AIndex < 0 || AIndex >= cursors->Count()) return;
    SetEndCursor(cursors->GetItem(AIndex));
}

void TNZDisplayCursorLink::CursorRemoved(TNZDisplayCursor* ACursor)
{
    if (ACursor == FBegin) {
        // Clearing the end first detaches the link from the cursor that goes. The replacement is
        // then chosen with the other end's cursor passed along.
        SetBeginCursor(nullptr);
        SetBeginCursor(ReplacementItem(ACursor, FEnd));
    }
    if (ACursor == FEnd) {
        SetEndCursor(nullptr);
        // This runs after the begin end has been dealt with, so FBegin may already be a
        // replacement here.
        SetEndCursor(ReplacementItem(ACursor, FBegin));
    }
}

void TNZDisplayCursorLink::ResolveCursors()
{
    // May be called repeatedly: an end that has its cursor is skipped, and an index still beyond
    // the count stays pending for a later call. The fields are set directly, so no refresh is
    // requested.
    TNZDisplayCursors* cursors = Chart()->Cursors();
    // The link joins each cursor's list, so that a cursor that goes tells it.
    if (FBeginIndex != -1 && !FBegin && FBeginIndex < cursors->Count()) {
        FBegin = cursors->GetItem(FBeginIndex);
        FBegin->AttachLink(this);
    }
    if (FEndIndex != -1 && !FEnd && FEndIndex < cursors->Count()) {
        FEnd = cursors->GetItem(FEndIndex);
        FEnd->AttachLink(this);
    }
}

void TNZDisplayCursorLink::ReadCursorIndex(TReader& Reader, bool ABegin)
{
    const std::int32_t index = Reader.ReadInteger();
    TNZDisplayCursors* cursors = Chart()->Cursors();
    // A cursor that already exists is linked at once. Otherwise the index is kept: with two
    // cursors present, an index of 3 waits until ResolveCursors finds at least four.
    if (index >= 0 && index < cursors->Count()) {
        TNZDisplayCursor* cursor = cursors->GetItem(index);
        if (ABegin)
            SetBeginCursor(cursor);
        else
            SetEndCursor(cursor);
        cursor->ResolveLinks();
    } else {
        (ABegin ? FBeginIndex : FEndIndex) = index;
    }
}

void TNZDisplayCursorLink::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // The pair is stored as one list, begin before end, and reading relies on that order. It is
    // written when both ends are set, so a link with a single cursor stores neither.
    Filer.DefineProperty(
        "CursorIndex_",
        [this](TReader& Reader) {
            // Both ends are emptied first, so a list with fewer than two numbers does not leave an
            // earlier cursor in place.
            SetBeginCursor(nullptr);
            SetEndCursor(nullptr);
            Reader.ReadListBegin();
            if (!Reader.EndOfList()) ReadCursorIndex(Reader, true);
            if (!Reader.EndOfList()) ReadCursorIndex(Reader, false);
            // Further numbers are read and dropped, since ReadListEnd expects to stand at the end
            // of the list.
            while (!Reader.EndOfList())
                Reader.ReadInteger();
            Reader.ReadListEnd();
        },
        [this](TWriter& Writer) {
            Writer.WriteListBegin();
            Writer.WriteInteger(BeginCursorIndex());
            Writer.WriteInteger(EndCursorIndex());
            Writer.WriteListEnd();
        },
        FBegin && FEnd);
}

// The common gate for drawing, hit testing and the legend entry: hiding either cursor hides the
// whole link.
bool TNZDisplayCursorLink::Ready() const { return FBegin && FEnd && FBegin->Visible() && FEnd->Visible(); }

TColor TNZDisplayCursorLink::GetLegendColor() { return FLine->Visible() ? FLine->Color() : GetBrush()->Color(); }

bool TNZDisplayCursorLink::DrawLegendSymbol(TCanvas* ACanvas, int X, int Y)
{
    if (FSelection->Visible()) {
        ACanvas->SetBrush(FSelection->Brush());
        // The symbol covers 13 by 9 pixels. Fills and lines leave out their far edge, so X + 13
        // and Y + 5 end at X + 12 and Y + 4.
        ACanvas->FillRect({X, Y - 4, X + 13, Y + 5});
    }
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetWidth(1);
    if (FBegin && FEnd) {
        ACanvas->Pen()->SetColor(FBegin->Color());
        ACanvas->MoveTo(X, Y - 4);
        ACanvas->LineTo(X, Y + 5);
        ACanvas->Pen()->SetColor(FEnd->Color());
        ACanvas->MoveTo(X + 12, Y - 4);
        ACanvas->LineTo(X + 12, Y + 5);
    }
    if (FLine->Visible()) {
        ACanvas->Pen()->SetStyle(psDot);
        ACanvas->Pen()->SetColor(GetLegendColor());
        const bool both = FBegin && FEnd;
        // With both cursor bars drawn at X and X + 12, the dotted line covers X + 1 to X + 11 and
        // leaves them intact. Without them it takes the full width, X to X + 12.
        ACanvas->MoveTo(both ? X + 1 : X, Y);
        ACanvas->LineTo(both ? X + 12 : X + 13, Y);
        ACanvas->Pen()->SetStyle(psSolid);
    }
    return true;
}

bool TNZDisplayCursorLink::GetLegendVisible() { return Ready() && (FLine->Visible() || FSelection->Visible()); }

bool TNZDisplayCursorLink::GetIsHighlighted()
{
    const TNZScopeDataView* view = FOwner->GetDataView();
    // Being under the mouse, picked from the legend or dragged is each enough, provided the
    // chart's option for highlighting legend buttons is on.
    return view &&
           (view->FHighlightedItem == this || view->FExtHighlightCursorLink == this || view->FDraggedLink == this) &&
           Chart()->Highlighting()->CursorLinks()->HiglightLegendButton();
}

void TNZDisplayCursorLink::SetLegendHighlight(bool AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    TNZScopeDataView* view = FOwner->GetDataView();
    // Clearing ignores the option, so a highlight can still be removed after the option was
    // switched off. Setting one with the option off leaves the view's pointer unchanged.
    if (!AValue)
        view->FExtHighlightCursorLink = nullptr;
    else if (Chart()->Highlighting()->CursorLinks()->HiglightFromLegend())
        view->FExtHighlightCursorLink = this;
}

bool TNZDisplayCursorLink::GetIsDragged()
{
    const TNZScopeDataView* view = FOwner->GetDataView();
    return view && view->FDraggedLink == this;
}

void TNZDisplayCursorLink::Changed()
{
    if (FOwner) FOwner->Recalculate();
}

// One measurement in screen terms: the cursor pixels run "along" one screen
// direction, the measurement line lies "across" at a fixed coordinate.
struct TNZDisplayCursorLink::Measure {
    bool XMeasure = true;
    TNZElementMapping M;
    // True when the measured distance runs left to right on screen, which is an X distance on a
    // normal display or a Y distance on a vertical one.
    bool AlongScreenX = true;
    int AlongLo = 0, AlongHi = 0, AcrossLo = 0, AcrossHi = 0;
    // B and E are the begin and end positions in axis values, and PB and PE the same positions in
    // pixels. Either may be the larger one, so use Lo and Hi for ordered pixels.
    double B = 0, E = 0;
    int PB = 0, PE = 0;
    int Line = 0;

    // Turns along and across back into screen X and Y; AlongOf and AcrossOf do the reverse for a
    // mouse point.
    TPoint At(int AAlong, int AAcross) const
    {
        return AlongScreenX ? TPoint{AAlong, AAcross} : TPoint{AAcross, AAlong};
    }
    int Lo() const { return std::min(PB, PE); }
    int Hi() const { return std::max(PB, PE); }
    // False when both ends lie at or beyond the same edge. With a plot from 10 to 110, a span from
    // 0 to 10 is out, while 0 to 200 counts as in and is clamped to 10 and 110.
    bool SpanInPlot() const { return !((Lo() <= AlongLo && Hi() <= AlongLo) || (Lo() >= AlongHi && Hi() >= AlongHi)); }
    int ClampAlong(int P) const { return std::clamp(P, AlongLo, AlongHi); }
    int AlongOf(const TPoint& P) const { return AlongScreenX ? P.X : P.Y; }
    int AcrossOf(const TPoint& P) const { return AlongScreenX ? P.Y : P.X; }
};

// Fills M for the X or the Y distance. All refusals come before the first write to M, so after
// false it holds its earlier contents and must not be used.
bool TNZDisplayCursorLink::Prepare(Measure& M, const TRect& DispRect, bool AXMeasure, bool AHit) const
{
    if (!Ready()) return false;
    // An X distance needs cursors with a vertical line and a Y distance ones with a horizontal
    // line. A ckBoth cursor passes for either, so two of them give both measurements.
    auto takes = [AXMeasure](TNZDisplayCursor* c) { return c->Kind() != (AXMeasure ? ckHorizontal : ckVertical); };
    if (!takes(FBegin) || !takes(FEnd)) return false;
    // Values on different axes have no common scale, so there is no distance to show. Equal axes
    // also let the begin cursor's mapping serve both cursors below.
    if (AXMeasure ? FBegin->EffectiveXAxis() != FEnd->EffectiveXAxis()
                  : FBegin->EffectiveYAxis() != FEnd->EffectiveYAxis())
        return false;
    M.XMeasure = AXMeasure;
    M.M = FBegin->PrepareMapping(DispRect, !AHit, true);
    M.AlongScreenX = AXMeasure != M.M.Vertical;
    const TRect& r = DispRect;
    M.AlongLo = M.AlongScreenX ? r.Left : r.Top;
    M.AlongHi = M.AlongScreenX ? r.Right : r.Bottom;
    M.AcrossLo = M.AlongScreenX ? r.Top : r.Left;
    M.AcrossHi = M.AlongScreenX ? r.Bottom : r.Right;
    M.B = AXMeasure ? FBegin->Position()->X() : FBegin->Position()->Y();
    M.E = AXMeasure ? FEnd->Position()->X() : FEnd->Position()->Y();
    M.PB = AXMeasure ? FBegin->XPixel(M.M, M.B) : FBegin->YPixel(M.M, M.B);
    M.PE = AXMeasure ? FEnd->XPixel(M.M, M.E) : FEnd->YPixel(M.M, M.E);
    const int extent = M.AcrossHi - M.AcrossLo;
    // The line's position is a percentage from -100 to 100 across the plot. For an X distance 100
    // is the low edge: with AcrossLo 0 and a drawn extent of 200, Y = 50 gives 50 / 200 * 200 =
    // 50. For a Y distance it counts the other way, so X = -100 lies at AcrossLo and X = 100 at
    // AcrossLo + 199.
    M.Line = AXMeasure ? M.AcrossLo + RoundEven((100.0 - FLine->Y()) / 200.0 * (extent + (AHit ? 1 : 0)))
                       : M.AcrossLo + RoundEven((FLine->X() + 100.0) / 200.0 * (extent - 1));
    return true;
}

void TNZDisplayCursorLink::DrawHighlight(TCanvas* ACanvas, const Measure& M)
{
    const TNZScopeDataView* view = FOwner->GetDataView();
    // The paint reaches every link, so one that the view does not name as hovered, highlighted or
    // dragged stops here.
    if (view->FHighlightedItem != this && view->FExtHighlightCursorLink != this && view->FDraggedLink != this) return;
    if (M.B == M.E || !M.SpanInPlot()) return;
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetWidth(3);
    ACanvas->Pen()->SetColor(view->FDraggedLink == this ? 32896 : Chart()->Highlighting()->CursorLinks()->Color());
    const TPoint a = M.At(M.ClampAlong(M.Lo()), M.Line), b = M.At(M.ClampAlong(M.Hi()), M.Line);
    ACanvas->MoveTo(a.X, a.Y);
    ACanvas->LineTo(b.X, b.Y);
    // DrawMeasure draws its line without setting a width first, so the 3 used here must not stay
    // on the canvas.
    ACanvas->Pen()->SetWidth(1);
    ACanvas->Brush()->SetColor(FOwner->Color());
}

void TNZDisplayCursorLink::DrawMeasure(TCanvas* ACanvas, const Measure& M)
{
    TNZScopeDataView* view = FOwner->GetDataView();
    TNZDisplayAxis* axis = M.XMeasure ? FBegin->EffectiveXAxis() : FBegin->EffectiveYAxis();
    TNZOptionalLabel* label = FLine->MeasurementLabel();
    ACanvas->SetFont(label->Font());
    if (M.B != M.E && M.SpanInPlot()) {
        ACanvas->Pen()->SetStyle(FLine->Style());
        ACanvas->Pen()->SetMode(FLine->Mode());
        ACanvas->Pen()->SetColor(FLine->Color());
        ACanvas->Brush()->SetStyle(bsClear);
        const TPoint a = M.At(M.ClampAlong(M.Lo()), M.Line), b = M.At(M.ClampAlong(M.Hi()), M.Line);
        ACanvas->MoveTo(a.X, a.Y);
        ACanvas->LineTo(b.X, b.Y);
        ACanvas->Pen()->SetWidth(1);
        // The mode is put back at once; otherwise the labels and previews that follow would be
        // drawn with the line's mode.
        ACanvas->Pen()->SetMode(pmCopy);
        ACanvas->Pen()->SetStyle(psSolid);
    }
    // The label: over the line, or beside it when the line runs up and down.
    auto place = [&](const std::string& AText, int ALine, int ALo, int AHi) {
        // Centres the text on the span. With a span from 100 to 200, a line at 80 and a text of 40
        // by 12, a horizontal line puts it at (130, 68) and an upright one at (85, 144). The size
        // is returned so that the preview can keep clear of the label.
        const TSize size = ACanvas->TextExtent(AText);
        if (M.AlongScreenX)
            ACanvas->TextOut((ALo + AHi) / 2 - size.cx / 2, ALine - size.cy, AText);
        else
            ACanvas->TextOut(ALine + 5, (ALo + AHi) / 2 - size.cy / 2, AText);
        return size;
    };
    std::string value, text;
    // The absolute difference makes the order of the cursors irrelevant: 1.25 and 3.5 give 2.25
    // either way.
    axis->FormatTickLabel(value, std::fabs(M.E - M.B));
    FormatValueText(Chart(), value, label->Text(), text, "%V");
    // Stays zero while the label is hidden, which moves the drag preview closer to the line.
    TSize labelSize{0, 0};
    if (label->Visible()) {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(FOwner->Color());
        labelSize = place(text, M.Line, M.Lo(), M.Hi());
    }
    TNZDisplayTrails* trails = Chart()->Trails();
    const TPoint mouse = view->FCurrentMousePoint;
    // The link itself dragged: its line at the mouse.
    if (view->FDraggedLink == this && (M.XMeasure ? view->FHMoveLink : view->FVMoveLink)) {
        ACanvas->Pen()->SetStyle(psDot);
        ACanvas->Pen()->SetColor(trails->Color());
        ACanvas->Brush()->SetStyle(bsClear);
        // The preview follows the mouse across the span alone; its ends stay at the cursors.
        const int across = M.AcrossOf(mouse);
        const TPoint a = M.At(M.ClampAlong(M.Lo()), across), b = M.At(M.ClampAlong(M.Hi()), across);
        ACanvas->MoveTo(a.X, a.Y);
        ACanvas->LineTo(b.X, b.Y);
    }
    // One of the cursors dragged: the distance it would give.
    TNZDisplayCursor* dragged = view->FDraggedCursor;
    // The flags differ from those for the link: an X distance changes when a cursor's vertical
    // line moves, whereas its own measurement line is horizontal.
    if (dragged && (dragged == FBegin || dragged == FEnd) && (M.XMeasure ? view->FVMoveCursor : view->FHMoveCursor)) {
        // Work on a copy, so the measurement in place stays as it is until the drag is finished.
        // With begin at 2 and end at 5, dragging begin to 3 previews a distance of 2.
        Measure p = M;
        const double candidate = dragged->ValueAt(M.M.Rect, M.XMeasure, mouse);
        const int pixel = M.XMeasure ? dragged->XPixel(M.M, candidate) : dragged->YPixel(M.M, candidate);
        if (dragged == FBegin) {
            p.B = candidate;
            p.PB = pixel;
        } else {
            p.E = candidate;
            p.PE = pixel;
        }
        if (p.B != p.E) {
            const int offset = M.AlongScreenX ? labelSize.cy + 1 : labelSize.cx + (M.XMeasure ? 5 : 10);
            // The preview goes past the label, or to the other side when that would reach the
            // plot's edge. With a label 12 high the offset is 13: a line at 50 gives 63, but one
            // at 190 in a plot ending at 200 gives 177.
            const int line = M.Line + offset >= M.AcrossHi ? M.Line - offset : M.Line + offset;
            ACanvas->Pen()->SetStyle(psDot);
            ACanvas->Pen()->SetColor(trails->Color());
            ACanvas->Brush()->SetStyle(bsClear);
            const TPoint a = p.At(p.ClampAlong(p.Lo()), line), b = p.At(p.ClampAlong(p.Hi()), line);
            ACanvas->MoveTo(a.X, a.Y);
            ACanvas->LineTo(b.X, b.Y);
            std::string distance;
            axis->FormatTickLabel(distance, std::fabs(p.E - p.B));
            ACanvas->SetFont(trails->Font());
            ACanvas->Font()->SetColor(trails->Color());
            place(distance, line, p.Lo(), p.Hi());
        }
    }
    ACanvas->Pen()->SetWidth(1);
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TNZDisplayCursorLink::DrawSelection(TCanvas* ACanvas, const TRect& DispRect)
{
    const TNZElementMapping m = FBegin->PrepareMapping(DispRect, true, true);
    const TRect& r = DispRect;
    // Clamping keeps the fill inside the plot: a cursor outside it pulls the band's edge to the
    // border.
    auto clampX = [&](int v) { return std::clamp(v, static_cast<int>(r.Left), static_cast<int>(r.Right)); };
    auto clampY = [&](int v) { return std::clamp(v, static_cast<int>(r.Top), static_cast<int>(r.Bottom)); };
    const TPoint b = FBegin->ValuePoint(m, FBegin->Position()->X(), FBegin->Position()->Y());
    const TPoint e = FEnd->ValuePoint(m, FEnd->Position()->X(), FEnd->Position()->Y());
    const TPoint cb{clampX(b.X), clampY(b.Y)}, ce{clampX(e.X), clampY(e.Y)};
    // Accepts a pair in which each cursor has the given line, with ckBoth counting as either kind.
    auto kinds = [&](TNZDisplayCursorKind a) {
        return (FBegin->Kind() == a || FBegin->Kind() == ckBoth) && (FEnd->Kind() == a || FEnd->Kind() == ckBoth);
    };
    const bool xEqual = FBegin->Position()->X() == FEnd->Position()->X();
    const bool yEqual = FBegin->Position()->Y() == FEnd->Position()->Y();
    TRect band;
    // This case must come first, because two ckBoth cursors would also pass kinds(ckHorizontal)
    // and get a full band instead of the rectangle between them. If they share an X or a Y value,
    // that rectangle has no area.
    if (FBegin->Kind() == ckBoth && FEnd->Kind() == ckBoth) {
        if (xEqual || yEqual) return;
        band = {cb.X, cb.Y, ce.X, ce.Y};
    } else if (kinds(ckHorizontal)) {
        if (yEqual) return;
        // Horizontal cursors bound a band over the full plot width. On a vertical display Y values
        // run along screen X, so the same pair bounds a band over the full height.
        band = m.Vertical ? TRect{cb.X, r.Top, ce.X + 1, r.Bottom} : TRect{r.Left, cb.Y, r.Right, ce.Y + 1};
    } else if (kinds(ckVertical)) {
        if (xEqual) return;
        band = m.Vertical ? TRect{r.Left, cb.Y, r.Right + 1, ce.Y} : TRect{cb.X, r.Top, ce.X, r.Bottom + 1};
    } else {
        // One purely horizontal and one purely vertical cursor enclose nothing, so no band is
        // drawn.
        return;
    }
    ACanvas->SetBrush(FSelection->Brush());
    // The begin cursor may lie right of or below the end cursor, which leaves the corners swapped
    // until they are normalized.
    ACanvas->FillRect(NormalizeRect(band));
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TNZDisplayCursorLink::DrawPart(TNZDisplayDrawPart APart, TCanvas* ACanvas, bool, const TRect& DispRect)
{
    // Two passes are served: the highlight and the selection go into the background, the line and
    // its labels into the features.
    if (!Ready() || (APart != ddpBackground && APart != ddpFeatures)) return;
    TNZScopeDataView* view = FOwner->GetDataView();
    // A highlight from the legend comes without a mouse position that would tell the direction, so
    // both flags are raised and either measurement can show it.
    if (view->FExtHighlightCursorLink) {
        view->FVMoveLink = true;
        view->FHMoveLink = true;
    }
    if (FLine->Visible()) {
        Measure m;
        if (Prepare(m, DispRect, false, false)) {
            if (APart == ddpBackground && view->FVMoveLink) DrawHighlight(ACanvas, m);
            if (APart == ddpFeatures) DrawMeasure(ACanvas, m);
        }
        // The same Measure is used again, as a successful Prepare sets its fields anew. Links
        // between ckBoth cursors draw in both blocks.
        if (Prepare(m, DispRect, true, false)) {
            if (APart == ddpBackground && view->FHMoveLink) DrawHighlight(ACanvas, m);
            if (APart == ddpFeatures) DrawMeasure(ACanvas, m);
        }
    }
    if (FSelection->Visible() && APart == ddpBackground) DrawSelection(ACanvas, DispRect);
}

bool TNZDisplayCursorLink::HitTest(bool& AVertical, bool& AHorizontal, const TRect& DispRect, int X, int Y)
{
    AVertical = false;
    AHorizontal = false;
    if (!Ready() || !FLine->Visible()) return false;
    const TPoint mouse{X, Y};
    auto hit = [&](const Measure& m) {
        // All bounds are strict. A line at 50 is hit from 48 to 52, and a span from 10 to 20 from
        // 11 to 19, which leaves out the cursors' own pixels.
        const int along = m.AlongOf(mouse), across = m.AcrossOf(mouse);
        return m.B != m.E && m.SpanInPlot() && m.Lo() < along && along < m.Hi() && m.Line - 3 < across &&
               across < m.Line + 3;
    };
    Measure m;
    // A Y distance has an upright line on a normal display, hence AVertical. Both results can be
    // true where the two lines of a ckBoth pair cross.
    if (Prepare(m, DispRect, false, true)) AVertical = hit(m);
    if (Prepare(m, DispRect, true, true)) AHorizontal = hit(m);
    return AVertical || AHorizontal;
}

// AHorizontal comes before AVertical here, the reverse of HitTest, and swapped arguments would
// still compile. AVertical moves the line for the Y distance through X, AHorizontal the one for
// the X distance through Y.
void TNZDisplayCursorLink::MoveTo(bool AHorizontal, bool AVertical, int X, int Y, const TRect& DispRect)
{
    const bool vertical = FOwner->GetIsVertical();
    const TRect& r = DispRect;
    const TNZRealPoint old{FLine->X(), FLine->Y()};
    double x = old.X, y = old.Y;
    if (AVertical)
        x = vertical ? (Y - r.Top) * 200.0 / (r.Bottom - r.Top - 1) - 100
                     : (X - r.Left) * 200.0 / (r.Right - r.Left - 1) - 100;
    if (AHorizontal)
        y = vertical ? 100 - (X - r.Left) * 200.0 / (r.Right - r.Left - 1)
                     : 100 - (Y - r.Top) * 200.0 / (r.Bottom - r.Top - 1);
    // A move that changes neither value sets nothing and raises no event.
    if (x == old.X && y == old.Y) return;
    FLine->SetX(x);
    FLine->SetY(y);
    TNZDisplayCursorLinks* links = Links();
    // The old point was taken before the change, and the new one is read back from the line, so
    // the handler gets what the line now holds.
    if (links && links->OnPositionChange)
        links->OnPositionChange(FOwner ? FOwner->Control() : nullptr, Index(), old,
                                TNZRealPoint{FLine->X(), FLine->Y()});
}

const TClassInfo& TNZDisplayCursorLinks::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayCursorLinks>("TNZDisplayCursorLinks")
                                        .Property("OnPositionChange", &TNZDisplayCursorLinks::OnPositionChange,
                                                  &TNZDisplayCursorLinks::OnPositionChange)
                                        .Build();
    return info;
}

TNZDisplayCursorLinks::TNZDisplayCursorLinks(TComponent* AOwner, const Ref<IRQLock>& ALock)
    : TNZSceneCollection(AOwner, ALock, &TNZDisplayCursorLink::StaticClassInfo())
{}

// Gives a new link the cursor pair that the fewest links of this collection join.
void TNZDisplayCursorLinks::NewItemCreated(TCollectionItem* Item)
{
    TNZSceneCollection::NewItemCreated(Item);
    auto* link = dynamic_cast<TNZDisplayCursorLink*>(Item);
    if (!link || !FOwner) return;
    TNZDisplayCursors* cursors = dynamic_cast<INZElementChart*>(FOwner)->Cursors();
    int first = 0, second = 0;
    const bool found = LeastUsedPair(
        cursors->Count(),
        [&](int i, int j) {
            // Begin and end are interchangeable for the count. With three cursors and one link
            // from 1 to 0, the pair 0 and 1 counts 1, while the pairs with cursor 2 count 0.
            const TNZDisplayCursor* a = cursors->GetItem(i);
            const TNZDisplayCursor* b = cursors->GetItem(j);
            int n = 0;
            for (int k = 0; k < Count(); ++k) {
                const auto* l = dynamic_cast<TNZDisplayCursorLink*>(Items(k));
                if (l &&
                    ((l->BeginCursor() == a && l->EndCursor() == b) || (l->BeginCursor() == b && l->EndCursor() == a)))
                    ++n;
            }
            return n;
        },
        first, second);
    // When no pair is found the link stays without cursors, so Ready keeps it from being drawn
    // until both are set.
    if (found) {
        link->SetBeginCursor(cursors->GetItem(first));
        link->SetEndCursor(cursors->GetItem(second));
    }
    FOwner->Recalculate();
}

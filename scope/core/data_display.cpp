/*
 * Keeps the control's cached picture and decides when it is redrawn. Setters and refresh ticks
 * only raise flags and invalidate the window; drawing comes later, when Paint calls PaintControl,
 * which rebuilds a stale picture through DrawScene and copies it to the window. FNeedsRecalc marks
 * the layout as out of date, FRefreshImage the picture. The rest looks after the attached
 * elements: telling them of new bounds, storing them with the form, drawing them and taking over
 * their ownership before destruction.
 */
#include "scope/core/data_display.h"

#include "framework/components/rq_lock.h"
#include "platform/classes/errors.h"
#include "platform/classes/typinfo.h"
#include "platform/graphics/color_type.h"
#include "scope/axes/axis_zoom_state.h"
#include "scope/display/display_zoom.h"
#include "scope/toolbars/display_toolbar.h"
#include "scope/views/display_component.h"

using namespace platform;

const TClassInfo& TNZDataDisplay::StaticClassInfo()
{
    // The defaults for colour, width and height repeat what the constructor sets, and those for
    // NavigateMode and Cursor repeat the field initialisers; each pair has to stay equal.
    static const TClassInfo& info =
        TClassBuilder<TNZDataDisplay>("TNZDataDisplay")
            .Property("Color", &TNZDataDisplay::Color, &TNZDataDisplay::SetColor)
            .Type(TColorTypeInfo())
            .Default(clBlack)
            .Property("NavigateMode", &TNZDataDisplay::NavigateMode, &TNZDataDisplay::SetNavigateMode)
            .Default(nmZoom)
            .Property("ToolBar", &TNZDataDisplay::ToolBar)
            .Property("Zooming", &TNZDataDisplay::Zooming, &TNZDataDisplay::SetZooming)
            .Property("Elements", &TNZDataDisplay::Elements)
            .Property("Width", &TNZDataDisplay::Width, &TNZDataDisplay::SetWidth)
            .Default(450)
            .Property("Height", &TNZDataDisplay::Height, &TNZDataDisplay::SetHeight)
            .Default(280)
            .Property("Visible", &TNZDataDisplay::Visible, &TNZDataDisplay::SetVisible)
            .Default(true)
            .Property("TabStop", &TNZDataDisplay::TabStop, &TNZDataDisplay::SetTabStop)
            .Default(true)
            // The place in the parent's Tab sequence.
            .Property("TabOrder", &TNZDataDisplay::TabOrder, &TNZDataDisplay::SetTabOrder)
            .Default(-1)
            // The user's cursor, not the one a toolbar or an element shows
            // for the moment.
            .Property("Cursor", &TNZDataDisplay::StoredCursor, &TNZDataDisplay::SetCursor)
            .Default(crDefault)
            .Property("_ToolBar", &TNZDataDisplay::GetPlaceholder, &TNZDataDisplay::SetPlaceholder)
            .Property("OnZoomChanged", &TNZDataDisplay::OnZoomChanged, &TNZDataDisplay::OnZoomChanged)
            .Property("OnDataToolTip", &TNZDataDisplay::OnDataToolTip, &TNZDataDisplay::OnDataToolTip)
            .Property("OnKeyDown", &TNZDataDisplay::OnKeyDown, &TNZDataDisplay::OnKeyDown)
            .Property("OnKeyPress", &TNZDataDisplay::OnKeyPress, &TNZDataDisplay::OnKeyPress)
            .Property("OnKeyUp", &TNZDataDisplay::OnKeyUp, &TNZDataDisplay::OnKeyUp)
            .Property("OnClick", &TNZDataDisplay::OnClick, &TNZDataDisplay::OnClick)
            .Property("OnDblClick", &TNZDataDisplay::OnDblClick, &TNZDataDisplay::OnDblClick)
            // The context-menu gesture (right button released, Menu key, Shift+F10).
            .Property("OnContextPopup", &TNZDataDisplay::OnContextPopup, &TNZDataDisplay::OnContextPopup)
            .Property("OnDragDrop", &TNZDataDisplay::OnDragDrop, &TNZDataDisplay::OnDragDrop)
            .Property("OnDragOver", &TNZDataDisplay::OnDragOver, &TNZDataDisplay::OnDragOver)
            .Property("OnEndDock", &TNZDataDisplay::OnEndDock, &TNZDataDisplay::OnEndDock)
            .Property("OnEndDrag", &TNZDataDisplay::OnEndDrag, &TNZDataDisplay::OnEndDrag)
            .Property("OnMouseDown", &TNZDataDisplay::OnMouseDown, &TNZDataDisplay::OnMouseDown)
            .Property("OnMouseMove", &TNZDataDisplay::OnMouseMove, &TNZDataDisplay::OnMouseMove)
            .Property("OnMouseUp", &TNZDataDisplay::OnMouseUp, &TNZDataDisplay::OnMouseUp)
            .Property("OnStartDock", &TNZDataDisplay::OnStartDock, &TNZDataDisplay::OnStartDock)
            .Property("OnStartDrag", &TNZDataDisplay::OnStartDrag, &TNZDataDisplay::OnStartDrag)
            .Build();
    return info;
}

TNZDataDisplay::TNZDataDisplay(TComponent* AOwner) : TRQControlDrawLayer(AOwner)
{
    SetTabStop(true);
    // This runs the class's own SetBounds before the bitmap and the element list exist, which is
    // why that method tests both pointers.
    SetBounds(Left(), Top(), 450, 280);
    SetColor(clBlack);
    FToolBar = std::make_unique<TNZDisplayToolBar>(this);
    FElements = std::make_unique<TRQComponentElements>(
        this, FLock, [this] { InvalidateRefresh(); }, nullptr);
    FZooming = std::make_unique<TNZDisplayZoom>(this);
    FUndoList = std::make_unique<TNZDisplayZoomList>();
    FRedoList = std::make_unique<TNZDisplayZoomList>();
    FBkgBitmap = std::make_unique<TFYBasicBitmap>();
    FBkgBitmap->SetPixelFormat(pf32bit);
    // Only a starting size: the first paint finds the picture stale and resizes it to the client
    // area.
    FBkgBitmap->Resize(10, 10);
    FNeedsRecalc = true;
    FRefreshImage = true;
}

TNZDataDisplay::~TNZDataDisplay()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FRedoList.reset();
    FUndoList.reset();
    FElements.reset();
    FToolBar.reset();
    FZooming.reset();
}

void TNZDataDisplay::BeforeDestruction()
{
    // The display takes its elements over before it goes, so they are freed
    // with it and not left in a list that no longer exists.
    for (int i = 0; i < FElements->Count(); ++i) {
        TComponent* element = FElements->GetItem(i)->GetComponent();
        // An element already owned here needs no move. The others leave their old owner first,
        // because a component has one owner at a time and is freed by it.
        if (element->Owner() == this) continue;
        if (element->Owner()) element->Owner()->RemoveComponent(element);
        InsertComponent(element);
    }
    FElements->Clear(false);
    inherited::BeforeDestruction();
}

void TNZDataDisplay::Invalidate() { inherited::Invalidate(); }

void TNZDataDisplay::InvalidateRefresh()
{
    FRefreshImage = true;
    Invalidate();
}

void TNZDataDisplay::PostRefresh()
{
    FRefreshImage = true;
    // A chart in the designer has its timer off, so no tick would come to show the change; the
    // window is invalidated right away.
    if (ComponentState().Contains(csDesigning)) Invalidate();
}

void TNZDataDisplay::Recalculate()
{
    FNeedsRecalc = true;
    InvalidateRefresh();
}

void TNZDataDisplay::RecalcLayout()
{
    ClearLayerCache();
    Recalculate();
}

void TNZDataDisplay::RefreshView()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    if (ComponentState().Contains(csDestroying)) return;
    const bool recalculate = ProcessNewData();
    // A replayed start that lost the hold meanwhile left the display to the
    // stopper: the next refresh draws.
    if (!RQSectionHeld(section)) return;
    // The stale flag alone is enough, which is how a change marked by PostRefresh reaches the
    // window at run time. With nothing new and a current picture, the tick ends without a repaint.
    if (recalculate || FRefreshImage) InvalidateRefresh();
}

void TNZDataDisplay::SetColor(TColor Value)
{
    FLock->Setter(FColor, Value, [this] { InvalidateRefresh(); });
}

void TNZDataDisplay::DoEnter()
{
    inherited::DoEnter();
    InvalidateRefresh();
}

void TNZDataDisplay::DoExit()
{
    inherited::DoExit();
    InvalidateRefresh();
}

void TNZDataDisplay::SetNavigateMode(TNZDisplayNavigateMode Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (Value == FNavigateMode) return;
    FNavigateMode = Value;
    InvalidateRefresh();
}

void TNZDataDisplay::SetZooming(TNZDisplayZoom* Value) { FZooming->Assign(Value); }

void TNZDataDisplay::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The comparison has to come before the inherited call, which changes Width and Height. A pure
    // move keeps the cached picture. Recalculate only raises flags and invalidates, so the scene
    // is drawn later, at the new size.
    if ((AWidth != Width() || AHeight != Height()) && FBkgBitmap) Recalculate();
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (!FElements) return;
    // Elements hear of every call, moves included; one without the interface is passed over.
    for (int i = 0; i < FElements->Count(); ++i)
        if (auto* element = dynamic_cast<IRQComponentElement*>(FElements->GetItem(i))) element->DisplayBoundsChanged();
}

void TNZDataDisplay::Loaded()
{
    // The stored properties are in place now, so an earlier layout no longer counts. The flag goes
    // up before the inherited call, so a scene drawn from inside it would already see it.
    FNeedsRecalc = true;
    inherited::Loaded();
}

void TNZDataDisplay::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    inherited::GetChildren(Proc, Root);
    // Child controls that report the display as the component they are
    // stored in; the others are stored by the form.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (control->Owner() == Root && control->GetParentComponent() == this) Proc(control);
    }
    FElements->GetChildren(Proc, Root);
}

void TNZDataDisplay::SetChildOrder(TComponent* Child, int Order) { FElements->SetChildOrder(Child, Order); }

void TNZDataDisplay::Paint()
{
    const TComponentState state = ComponentState();
    // Nothing is drawn while the form is being read or before there is a window handle. The parent
    // is tested separately below, since it may still be loading when the display is not.
    if (state.Contains(csLoading) || state.Contains(csReading) || !HasParentWindow() || !HandleAllocated()) return;
    if (Parent() && (Parent()->ComponentState().Contains(csLoading) || Parent()->ComponentState().Contains(csReading)))
        return;
    if (!Visible() && !state.Contains(csDesigning)) return;
    try {
        PaintControl(Canvas());
    } catch (...) {
        // A failed paint leaves the window as it is; the next invalidation
        // paints again.
    }
}

void TNZDataDisplay::PaintControl(TCanvas* ACanvas)
{
    // While printing, PlotWidth and PlotHeight report the print size, so the screen picture is not
    // rebuilt; the last one is copied as it stands.
    if (!FPrinting) {
        // The client area can change while Width and Height stay the same, for instance when a
        // border appears, and SetBounds would not notice that.
        if (ClientWidth() != FBkgBitmap->Width() || ClientHeight() != FBkgBitmap->Height()) FRefreshImage = true;
        if (FRefreshImage) {
            FBkgBitmap->Resize(ClientWidth(), ClientHeight());
            const TRegion region = TRegion::Rect({0, 0, PlotWidth(), PlotHeight()});
            DrawScene(FBkgBitmap->Canvas(), ClientRect(), false, region);
            // Cleared only once DrawScene has returned. If it throws, the picture stays marked
            // stale, Paint swallows the exception and the next paint draws the scene again.
            FRefreshImage = false;
        }
    }
    ACanvas->SetCopyMode(TCopyMode::SrcCopy);
    ACanvas->Draw(0, 0, *FBkgBitmap->Canvas());
}

void TNZDataDisplay::DrawElements(TCanvas* ACanvas)
{
    for (int i = 0; i < FElements->Count(); ++i) {
        auto* element = dynamic_cast<INZDisplayElementDraw*>(FElements->GetItem(i));
        // Unlike in SetBounds, a missing interface is an error here: the exception ends the loop,
        // and the elements after this one are not drawn.
        if (!element) throw EConvertError("Interface not supported");
        // The centre is halved in whole numbers, so a client width of 451 gives 225, not 225.5.
        // The size passed is the full client area, at scale 1.
        element->DrawElement(ACanvas, false, static_cast<float>(ClientWidth() / 2),
                             static_cast<float>(ClientHeight() / 2), static_cast<float>(ClientWidth()),
                             static_cast<float>(ClientHeight()), 1.0f, 1.0f);
    }
}

#pragma once
// TNZDataDisplay: the generic display control. It keeps a cached 32-bit
// background picture of the whole control: a paint redraws the scene into
// it only when it is stale (InvalidateRefresh) or the client size changed,
// and otherwise copies it to the window in one go. The layout of its views
// runs only when it is marked for recalculation (Recalculate).
//
// Every element asks for a redraw through these operations (main thread):
//   Invalidate         repaint the window from the cached picture;
//   InvalidateRefresh  mark the picture stale, then Invalidate;
//   PostRefresh        mark it stale only (the next refresh tick repaints);
//   Recalculate        layout and scales anew at the next scene, then
//                      InvalidateRefresh;
//   RecalcLayout       clear the draw-layer caches, then Recalculate.

#include <memory>
#include <string>
#include <vector>

#include "scope/base/basic_control.h"
#include "scope/base/display_types.h"
#include "scope/display/display_host.h"
#include "scope/display/display_lists.h"
#include "scope/draw/basic_bitmap.h"
#include "scope/draw/draw_layers.h"

namespace platform {
class TPrinter;
}
class TNZAxisZoomList;
class TNZDisplayAxis;
class TNZDisplayToolBar;
class TNZDisplayZoom;
class TNZDisplayZoomList;
class TNZScopeDataView;

// (Sender, ZoomOperation, ZoomValues): the main axes' windows before and after.
using TNZZoomChangedEvent = platform::TEvent<platform::TObject*, TNZZoomOperation, const TNZRealRanges&>;
// (Sender, MousePoint, DataPoint, var Text).
using TNZDataToolTipEvent = platform::TEvent<platform::TObject*, platform::TPoint, TNZRealPoint, std::string&>;

// What an element drawn by the display itself must offer: it draws onto the
// display's canvas at the given centre, size and scale.
class INZDisplayElementDraw {
public:
    virtual ~INZDisplayElementDraw() = default;
    virtual void DrawElement(platform::TCanvas* ACanvas, bool AFlag, float ACenterX, float ACenterY, float AWidth,
                             float AHeight, float AXScale, float AYScale) = 0;
};

class TNZDataDisplay : public TRQControlDrawLayer, public ICXBasicControl, public INZDisplayHost {
    PLATFORM_CLASS(TNZDataDisplay, TRQControlDrawLayer)
public:
    explicit TNZDataDisplay(platform::TComponent* AOwner);
    ~TNZDataDisplay() override;
    void BeforeDestruction() override;

    // The invalidation operations (see above).
    void Invalidate() override;
    void InvalidateRefresh() override;
    void PostRefresh() override;
    void Recalculate() override;
    virtual void RecalcLayout();
    virtual void RefreshDisplay() { InvalidateRefresh(); }
    void ScaleChanged() override {}
    // A highlight setting changed: what is highlighted is re-evaluated and
    // the display redrawn.
    void HighlightingChanged() override = 0;
    bool NeedsRecalc() const { return FNeedsRecalc; }

    // ICXBasicControl.
    void InvalidateControl() override { Invalidate(); }
    void InvalidateItems() override { Invalidate(); }
    bool IsControlFocused() override { return Focused(); }
    platform::Ref<IRQLock> GetLock() override { return Lock(); }
    platform::TComponent* GetControl() override { return this; }
    bool RefreshImage() const { return FRefreshImage; }

    // INZDisplayHost.
    TRQCustomControl* Control() override { return this; }

    // The refresh step of the timer: skipped while another thread holds the
    // control's stop lock.
    void RefreshView();
    virtual bool ProcessNewData() = 0;

    int PlotWidth() const override { return FPrinting ? FPrintSize.cx : Width(); }
    int PlotHeight() const override { return FPrinting ? FPrintSize.cy : Height(); }
    TNZDisplayViews& Views() override { return FViews; }
    TNZDisplayComponents& Components() override { return FComponents; }
    TNZDisplayAxisList& Axes() override { return FAxes; }
    TNZDisplayAxisList& XAxes() override { return FXAxes; }
    TNZDisplayAxisList& YAxes() override { return FYAxes; }
    platform::TCanvas* GetDrawCanvas() override { return FBkgBitmap->Canvas(); }
    TFYBasicBitmap* BackgroundBitmap() const override { return FBkgBitmap.get(); }

    platform::TColor Color() const override { return FColor; }
    void SetColor(platform::TColor Value);
    TNZDisplayNavigateMode NavigateMode() const override { return FNavigateMode; }
    void SetNavigateMode(TNZDisplayNavigateMode Value) override;
    bool Hold() const override { return FHold; }
    // Under the stop lock: a change takes over what arrived meanwhile and
    // redraws; while set, new data wait in their channels.
    void SetHold(bool Value) override;
    TNZDisplayZoom* Zooming() const override { return FZooming.get(); }
    void SetZooming(TNZDisplayZoom* Value);
    TNZDisplayToolBar* ToolBar() const { return FToolBar.get(); }
    TRQComponentElements* Elements() const { return FElements.get(); }
    bool GetIsVertical() const override { return false; }
    TNZScopeDataView* GetDataView() const override = 0;
    TNZDisplayAxis* GetMainXAxis() const override = 0;
    TNZDisplayAxis* GetMainYAxis() const override = 0;

    // Rendering the picture elsewhere (display_export.cpp): the same scene as on
    // screen, in printing form for everything but the draw layer.
    // DrawToCanvas: false when the control's lock could not be taken.
    bool DrawToCanvas(platform::TCanvas* ACanvas, bool APrinting);
    void CopyToBitmap(platform::TBitmap* ABitmap);
    // These three report failure (false) when nothing could be drawn.
    bool CopyToClipboard() override;
    bool SaveToBitmap(const std::string& FileName) override;
    bool SaveToJpeg(const std::string& FileName) override;
    // Prints on APrinter (the process's printer when nil); the scope holds
    // itself while printing.
    void Print(platform::TPrinter* APrinter = nullptr) override;
    virtual std::string GetPrintTitle() const { return "Unknown"; }
    // As a draw layer: the screen form of the picture copied onto ACanvas at
    // the control's place (nothing while hidden or held by another thread).
    void DoLayerDraw(platform::TCanvas* ACanvas, unsigned AWidth, unsigned AHeight, float AXCoeff, float AYCoeff,
                     bool AContoursOnly) override;
    TRQDrawLayerOperations GetOperations() override;

    // The mouse entered or left the whole control: every component hears of it.
    virtual void NotifyMouseEnter();
    virtual void NotifyMouseLeave();

    // The settings dialog (the chart opens it; the display has none).
    void ShowProperties(int /*APage*/, int /*AItemIndex*/) override {}
    void ShowAxisProperties(int /*AAxisIndex*/) override {}
    int GetAxisIndex(const TNZDisplayAxis* /*AAxis*/) const override { return 0; }
    // The elements placed in the axes' values take their positions again;
    // the axes call it after their range or their cursor settings changed.
    // A display without such elements has nothing to do.
    void UpdateCursorPositions() override {}

    // Cursor bookkeeping: a toolbar, an axis caption or an element shows a
    // cursor of its own without storing it; leaving the control restores
    // the user's cursor.
    void SetCursor(platform::TCursor Value) override;
    void SetControlCursor(platform::TCursor ACursor);
    platform::TCursor StoredCursor() const { return FCursor; }
    bool ToolCursorShown() const override { return FToolCursorChanged; }
    void ShowToolCursor(platform::TCursor ACursor) override;
    void RestoreToolCursor() override;
    bool FElementCursorChanged = false;

    // Value labels: AFormat (or ADefaultFormat when empty) with %X and %Y
    // replaced by the main axes' labels of AX and AY, %D by the default
    // template and %% by a percent sign.
    std::string FormatValueLabel(const platform::TPoint& APoint, const std::string& AFormat, double AX, double AY,
                                 const std::string& ADefaultFormat) override;
    virtual std::string FormatMouseHitLabel() { return {}; }
    virtual std::string GetMouseHitLabel() { return FormatMouseHitLabel(); }
    // From inside OnDataToolTip: the tool tip's text.
    void SetToolTipText(const std::string& AValue);
    const std::string& GetToolTipText() const { return FNewToolTipText; }
    // The mouse-hit mark and its label box at APoint.
    void DrawMouseHitLabel(platform::TCanvas* ACanvas, const platform::TPoint& APoint, bool ALabelVisible,
                           platform::TFont* ALabelFont) override;
    bool GetAxisValueAt(int X, int Y, double& AxisX, double& AxisY);
    TNZDataToolTipEvent OnDataToolTip;

    // Zoom: every zoom saves the state before it for undo (a run of wheel
    // steps saves one), and reports the main axes' windows before and after.
    // The toolbars' commands are virtual so that a display may stand in.
    void ZoomBy(double AValue) override { ZoomBy(AValue, AValue, true); }
    void ZoomBy(double AValue, bool SaveHistory) { ZoomBy(AValue, AValue, SaveHistory); }
    virtual void ZoomBy(double XValue, double YValue, bool SaveHistory);
    // In axis (tick) units, and in data units; both may set Hold.
    void ZoomTo(double XMin, double XMax, double YMin, double YMax, bool SaveHistory = true);
    void ZoomToData(double XMin, double XMax, double YMin, double YMax, bool SaveHistory = true);
    void ZoomOff() override;
    void UndoZoom() override;
    void RedoZoom() override;
    void ClearZoomUndo();
    bool CanUndoZoom() const override;
    bool CanRedoZoom() const override;
    bool CanZoomIn() const override { return const_cast<TNZDataDisplay*>(this)->GetCanZoomIn(); }
    bool CanZoomOut() const override { return const_cast<TNZDataDisplay*>(this)->GetCanZoomOut(); }
    virtual bool GetCanZoomIn();
    virtual bool GetCanZoomOut();
    bool GetIsZoomed() const override;
    double GetZoomXMin();
    double GetZoomXMax();
    double GetZoomYMin();
    double GetZoomYMax();
    void SaveZoomUndo(bool AMouseWheel) override;
    // The main axes' windows now, as the old fields of a change report.
    TNZRealRanges ReadOldRanges() override;
    void DoZoomChanged(TNZRealRanges AOldValues, TNZZoomOperation AOperation) override;
    virtual void ApplyZoom(TNZZoomOperation AOperation, bool AAxisUnits, double XMin, double XMax, double YMin,
                           double YMax);
    virtual void ResetZoom();
    virtual void WheelZoom(const platform::TPoint& APoint, double XFactor, double YFactor);
    void AxisWheelZoom(TNZDisplayAxis* AAxis, const platform::TPoint& APoint, double AFactor) override;
    virtual std::unique_ptr<TNZAxisZoomList> CreateZoomState();
    virtual void RestoreZoomState(const TNZAxisZoomList& AAxisList, TNZZoomOperation AOperation);
    TNZZoomChangedEvent OnZoomChanged;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Loaded() override;
    // Storing with the form: the child controls stored inside the display,
    // then the controls attached to it as elements, in their list order; a
    // stored element's place in that order is given back by SetChildOrder.
    void GetChildren(const platform::TGetChildProc& Proc, platform::TComponent* Root) override;
    void SetChildOrder(platform::TComponent* Child, int Order);

    // Draws the whole scene into ACanvas, clipped to ARegion.
    virtual void DrawScene(platform::TCanvas* ACanvas, const platform::TRect& ARect, bool APrinting,
                           const platform::TRegion& ARegion) = 0;

    // Input from the window, handed to the display's components.
    void MouseMove(platform::TShiftState Shift, int X, int Y) override;
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
    void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
    bool DoMouseWheelDown(platform::TShiftState Shift, const platform::TPoint& MousePos) override;
    bool DoMouseWheelUp(platform::TShiftState Shift, const platform::TPoint& MousePos) override;
    void KeyPress(char& Key) override;

protected:
    // The focus frame is part of the cached scene: gaining or losing the
    // focus redraws it.
    void DoEnter() override;
    void DoExit() override;
    void MouseEntered() override;
    void MouseLeft() override;
    bool DoMouseWheelStep(platform::TShiftState Shift, const platform::TPoint& MousePos, bool ADown);
    void Paint() override;
    // The cached picture, redrawn when stale, copied onto ACanvas.
    virtual void PaintControl(platform::TCanvas* ACanvas);
    // The display's own elements drawn by the scene.
    void DrawElements(platform::TCanvas* ACanvas);

    std::unique_ptr<TFYBasicBitmap> FBkgBitmap;
    TNZDisplayViews FViews;
    TNZDisplayAxisList FAxes, FXAxes, FYAxes;
    TNZDisplayComponents FComponents;
    bool FNeedsRecalc = true;
    platform::TColor FColor = platform::clBlack;
    bool FPrinting = false;
    platform::TSize FPrintSize;
    bool FRefreshImage = true;
    TNZDisplayNavigateMode FNavigateMode = nmZoom;
    bool FHold = false;
    std::unique_ptr<TNZDisplayToolBar> FToolBar;
    std::unique_ptr<TRQComponentElements> FElements;
    std::unique_ptr<TNZDisplayZoom> FZooming;
    std::unique_ptr<TNZDisplayZoomList> FUndoList, FRedoList;
    bool FWasMouseWheel = false;
    bool FToolCursorChanged = false;
    platform::TCursor FCursor = platform::crDefault;
    bool FHasNewToolTipText = false;
    std::string FNewToolTipText;
};

#pragma once
// TWinControl: a control with a window of its own (a QWidget, made when it
// is first needed: HandleNeeded, or a parent's window being made), child
// controls laid out by their alignment, keyboard focus, Tab order and key
// steps, and mouse capture. TCustomControl adds a canvas and the Paint step; the
// standard form controls (TWidgetControl) take a native Qt widget as their
// window instead of the painted one.
//
// The window is made only under a widget application; without one the
// control still keeps its bounds, children and state, so non-visual code and
// tests under a core application can use it.
//
// Painting is opaque: every paint draws the whole client area into a back
// image through the canvas and puts it on the window in one copy, so the
// window never shows an erased background between frames.

#include <memory>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/controls/control.h"
#include "platform/graphics/canvas.h"

namespace platform {

class ControlWindow;

using TKeyEvent = TEvent<TObject*, std::uint16_t&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;

class TWinControl : public TControl {
    PLATFORM_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    bool HandleAllocated() const { return FWindow != nullptr; }
    // Makes the window (and the parent's first) when there is a widget
    // application; false when there is none.
    bool HandleNeeded();
    QWidget* Handle();
    // Places the window inside a widget that is not a control (a form or a
    // test's host widget).
    void SetParentWindow(QWidget* Window);
    // Placed in a parent control or a parent widget.
    bool HasParentWindow() const { return Parent() != nullptr || FParentWindow != nullptr; }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(static_cast<std::size_t>(Index)); }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    // Lays out the aligned children: top, bottom, left, right, then client.
    void Realign();

    bool Focused() const;
    bool CanFocus() const { return Visible() && Enabled(); }
    virtual void SetFocus();
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    bool MouseCapture() const { return FMouseCapture; }
    void SetMouseCapture(bool Value);

    // --- Docking (docking.cpp) ---
    // Whether a dockable control dragged over this one docks into it.
    bool DockSite() const { return FDockSite; }
    void SetDockSite(bool Value) { FDockSite = Value; }
    // The control whose window Window is; null for any other widget.
    static TWinControl* FromWindow(const QWidget* Window);
    // --- end of docking ---

    void Invalidate() override;
    void Repaint() override;
    void SetCursor(TCursor Value) override;
    TPoint ClientToScreen(const TPoint& P) const override;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // The window delivers keys and focus changes through these.
    void DispatchKeyDown(std::uint16_t Key, TShiftState Shift);
    void DispatchKeyUp(std::uint16_t Key, TShiftState Shift);
    void DispatchKeyPress(char Key);
    void DispatchFocus(bool Gained);
    // The window was resized or moved by the windowing system.
    void WindowBoundsChanged(int ALeft, int ATop, int AWidth, int AHeight);
    // The window asks for its picture.
    virtual void PaintWindow(QImage& Image) { (void)Image; }

    // --- Tab order ---
    // The control's place in its parent's Tab sequence (0 first): Tab and
    // Shift+Tab move the focus through the parent's windowed children in
    // this order. Setting it moves the control there (clamped to the
    // sequence) and the siblings in between one place on. A control without
    // a parent, or one being read, keeps the place it is given (-1 when
    // none) and takes it when it joins a parent or its reading ends.
    int TabOrder() const;
    void SetTabOrder(int Value);
    // The windowed children in Tab order.
    const std::vector<TWinControl*>& TabList() const { return FTabList; }
    void Loaded() override;
    // --- end of Tab order ---

protected:
    virtual void CreateWnd();
    // Takes Window (a native widget) as the control's window: the control
    // takes the widget's bounds, and from then on the widget follows the
    // control's. A window freed with its Qt parent is noticed, not freed again.
    void AdoptWindow(QWidget* Window);
    QWidget* WindowIfAllocated() const { return FWindow; }
    virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    virtual void DoEnter();
    virtual void DoExit();
    void BoundsChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;

private:
    // Tab order.
    void JoinTabList(TWinControl* AControl);
    void LeaveTabList(TControl* AControl);
    void TakeStoredTabOrder();
    void ApplyTabOrderToWindows();
    std::vector<TWinControl*> FTabList;
    int FStoredTabOrder = -1;
    bool FTabListReordered = false;

    std::vector<TControl*> FControls;
    QPointer<QWidget> FWindow;
    QWidget* FParentWindow = nullptr;
    bool FTabStop = false;
    bool FMouseCapture = false;
    bool FFromWindow = false;
    bool FDockSite = false;
    void MarkWindow();
};

class TCustomControl : public TWinControl {
    PLATFORM_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TCanvas* Canvas() { return &FCanvas; }
    // Runs Paint into Image at the client size: the window's picture, also
    // without a window.
    void PaintWindow(QImage& Image) override;
    // The client area painted into a new image.
    QImage PaintToImage();

protected:
    virtual void Paint() {}

private:
    TCanvas FCanvas;
};

} // namespace platform

#pragma once
// Everything that occupies a rectangle inside the display and draws itself
// or reacts to the mouse there: display components (toolbars) and views
// (title, legend, axes, data view), which also take part in the layout.
// Components register with the display when made and leave when destroyed.

#include "framework/components/rq_persistent.h"
#include "platform/controls/input.h"
#include "platform/graphics/canvas.h"
#include "scope/base/display_surface.h"
#include "scope/base/display_types.h"
#include "scope/display/view_settings.h"

class INZDisplayHost;

class TNZDisplayComponent : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayComponent, TRQPersistent)
public:
    explicit TNZDisplayComponent(INZDisplayHost* ADisplay);
    ~TNZDisplayComponent() override;

    INZDisplayHost* Display() const { return FDisplay; }
    // The display as its parts reach it from the layers below it.
    INZDisplaySurface* Surface() const { return FSurface; }
    platform::TPersistent* GetOwner() override;
    platform::TRect DrawRect() const { return DoGetDrawRect(); }
    void SetDrawRect(const platform::TRect& Value) { DoSetDrawRect(Value); }
    bool MouseIsInView() const { return FMouseIsInView; }

    virtual platform::TRect DoGetDrawRect() const = 0;
    virtual void DoSetDrawRect(const platform::TRect&) {}
    virtual bool IsVisible() const { return true; }
    // Toolbars hear of the mouse before every other component.
    virtual bool IsToolBar() const { return false; }
    virtual void MouseMove(platform::TShiftState Shift, int X, int Y, bool& AHandled);
    virtual void MouseDown(platform::TMouseButton, platform::TShiftState, int, int, bool, bool&) {}
    virtual void MouseUp(platform::TMouseButton, platform::TShiftState, int, int, bool) {}
    virtual void ControlMouseLeave();
    virtual void ControlMouseEnter() {}
    virtual void ViewMouseLeave() {}
    virtual void ViewMouseEnter() {}
    virtual void MouseWheelDown(platform::TShiftState, const platform::TPoint&) {}
    virtual void MouseWheelUp(platform::TShiftState, const platform::TPoint&) {}

protected:
    bool FMouseIsInView = false;
    INZDisplayHost* FDisplay;
    INZDisplaySurface* FSurface;
};

class TNZDisplayView : public TNZDisplayComponent {
    PLATFORM_CLASS(TNZDisplayView, TNZDisplayComponent)
public:
    explicit TNZDisplayView(INZDisplayHost* ADisplay);
    ~TNZDisplayView() override;

    platform::TRect DoGetDrawRect() const override;
    void DoSetDrawRect(const platform::TRect& Value) override { FDrawRect = Value; }
    bool IsVisible() const override;

    // The size the view wants (cx, cy); -1: no wish in that direction.
    platform::TSize DefaultRect() const { return GetDefaultRect(); }
    virtual platform::TSize GetDefaultRect() const = 0;
    virtual int GetStartMargin() const { return 0; }
    virtual int GetEndMargin() const { return 0; }
    virtual TNZViewAlign GetViewAlign() const = 0;
    virtual int GetViewLeft() const { return FDrawRect.Left; }
    virtual int GetViewTop() const { return FDrawRect.Top; }
    // Right - Left - 1 and Bottom - Top - 1, not below 0: a 2 × 2 rectangle
    // is the smallest visible one.
    virtual int GetViewWidth() const;
    virtual int GetViewHeight() const;
    virtual void InvalidateView();
    // False: the view keeps the free rectangle and takes no space.
    virtual bool IsVisibleForced() const { return true; }
    virtual double GetIntValueAt(int, int) const { return -1000.0; }
    virtual double GetMinValue() const { return 0.0; }
    virtual double GetMaxValue() const { return 0.0; }
    virtual void Draw(TNZDisplayDrawPart, platform::TCanvas*, bool /*Vertical*/, bool /*Printing*/) {}
    // What the view draws outside its own rectangle (grid lines).
    virtual void DrawEx(TNZDisplayDrawPart, platform::TCanvas*, bool /*Vertical*/) {}
    virtual void DrawMouseSelction(platform::TCanvas* ACanvas);

    int Left() const { return GetViewLeft(); }
    int Top() const { return GetViewTop(); }
    int Width() const { return GetViewWidth(); }
    int Height() const { return GetViewHeight(); }

    void RecalculateDisplay();
    void InvalidateDisplay();

    // The mouse state the selection drawing reads.
    bool FLeftMouseDown = false;
    platform::TPoint FCurrentMousePoint;
    platform::TPoint FLeftMouseDownPoint;

protected:
    TNZRealPoint FValuePoint;
    platform::TRect FDrawRect;
};

class TNZCustomColorDisplayView : public TNZDisplayView {
    PLATFORM_CLASS(TNZCustomColorDisplayView, TNZDisplayView)
public:
    explicit TNZCustomColorDisplayView(INZDisplayHost* ADisplay);
    TNZDisplayViewBackground* Background() const { return &FBackground; }
    void SetBackground(TNZDisplayViewBackground* Value) { FBackground.Assign(Value); }

protected:
    mutable TNZDisplayViewBackground FBackground;
};

class TNZCustomSizeDisplayView : public TNZCustomColorDisplayView {
    PLATFORM_CLASS(TNZCustomSizeDisplayView, TNZCustomColorDisplayView)
public:
    explicit TNZCustomSizeDisplayView(INZDisplayHost* ADisplay);
    TNZDisplayViewSize* ViewSize() const { return &FViewSize; }
    void SetViewSize(TNZDisplayViewSize* Value) { FViewSize.Assign(Value); }
    TNZViewAlign Align() const { return FAlign; }
    // The property writer: under the write lock.
    void SetAlignProperty(TNZViewAlign Value);
    TNZViewAlign GetViewAlign() const override { return FAlign; }
    virtual void SetAlign(TNZViewAlign AValue);

protected:
    mutable TNZDisplayViewSize FViewSize;
    TNZViewAlign FAlign = vaTop;
};

#pragma once
// The axis an axis toolbar belongs to, as the toolbar sees it: declared with
// the toolbars so that a toolbar reaches its axis without knowing the axes
// above it; the display axis implements it. The axis is a view of the
// display, which gives the toolbar its place, alignment and visibility.

class TNZDisplayView;

class INZToolBarAxis {
public:
    virtual TNZDisplayView* ToolBarAxisView() = 0;
    virtual bool ToolBarAxisIsX() = 0;
    virtual bool ToolBarAxisIsVertical() = 0;
    virtual bool ToolBarAxisCanZoomIn() = 0;
    virtual bool ToolBarAxisCanZoomOut() = 0;
    virtual bool ToolBarAxisIsZoomed() = 0;
    // The axis's own toolbar commands.
    virtual void ToolBarZoomIn() = 0;
    virtual void ToolBarZoomOut() = 0;
    virtual void ToolBarZoomOff() = 0;

protected:
    ~INZToolBarAxis() = default;
};

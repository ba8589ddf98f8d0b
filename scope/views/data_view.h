#pragma once
// TNZScopeDataView: the plot area, filling what the bars leave. Its
// background, border, grid and mouse state arrive with the data view itself.

#include "scope/views/display_component.h"

class TNZScopeDataView : public TNZCustomColorDisplayView {
    PLATFORM_CLASS(TNZScopeDataView, TNZCustomColorDisplayView)
public:
    using TNZCustomColorDisplayView::TNZCustomColorDisplayView;
    platform::TSize GetDefaultRect() const override { return {-1, -1}; }
    TNZViewAlign GetViewAlign() const override { return vaFill; }
    // The element under the mouse, which the scene marks; none yet.
    bool HasHighlightedItem() const { return false; }
    // Re-evaluates what is highlighted under the mouse.
    virtual void UpdateHighlighting() {}
};

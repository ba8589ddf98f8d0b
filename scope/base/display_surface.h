#pragma once
// What the parts of the display (its views, their settings, a legend's
// groups) ask of the display they sit in: a new layout, a new picture, the
// canvas text is measured on, the plot's size, a mouse cursor shown for the
// moment, the settings dialog. Declared at the bottom so that a part reaches
// its display without knowing the display above it; the display implements
// it with its own operations (display/data_display.h).

#include "platform/controls/input.h"

namespace platform {
class TCanvas;
}

class INZDisplaySurface {
public:
    // Layout and scales anew at the next scene, then a new picture.
    virtual void SurfaceRecalculate() = 0;
    // The cached picture is stale: redraw it and the window.
    virtual void SurfaceInvalidateRefresh() = 0;
    virtual platform::TCanvas* SurfaceDrawCanvas() = 0;
    virtual int SurfacePlotWidth() = 0;
    virtual int SurfacePlotHeight() = 0;
    // A part shows a cursor of its own without storing it, and gives the
    // user's cursor back.
    virtual void SurfaceShowToolCursor(platform::TCursor ACursor) = 0;
    virtual void SurfaceRestoreToolCursor() = 0;
    // The settings dialog at APage, its item AItemIndex selected.
    virtual void SurfaceShowProperties(int APage, int AItemIndex) = 0;

protected:
    ~INZDisplaySurface() = default;
};

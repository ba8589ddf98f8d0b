#pragma once
// What the parts of the display (its views, their settings, a legend's
// groups, axes, elements) ask of the display they sit in, one small
// interface per concern. Declared at the bottom so that a part reaches its
// display without knowing the display above it; the display control
// (scope/core) implements them with its own operations.

#include "platform/controls/input.h"
#include "platform/graphics/colors.h"

namespace platform {
class TCanvas;
}

// Invalidation and refresh (main thread).
class INZDisplayRefresh {
public:
    // Repaint the window from the cached picture.
    virtual void Invalidate() = 0;
    // The cached picture is stale: redraw it and the window.
    virtual void InvalidateRefresh() = 0;
    // Mark the picture stale only; the next refresh tick repaints.
    virtual void PostRefresh() = 0;
    // Layout and scales anew at the next scene, then a new picture.
    virtual void Recalculate() = 0;
    // An axis changed its scale (direction, range): what depends on it follows.
    virtual void ScaleChanged() = 0;
    // A highlight setting changed: what is highlighted is re-evaluated and
    // the display redrawn.
    virtual void HighlightingChanged() = 0;

protected:
    ~INZDisplayRefresh() = default;
};

// The canvas the scene is drawn and text measured on, and the plot it covers.
class INZDisplayCanvas {
public:
    virtual platform::TCanvas* GetDrawCanvas() = 0;
    virtual platform::TColor Color() const = 0;
    virtual int PlotWidth() const = 0;
    virtual int PlotHeight() const = 0;

protected:
    ~INZDisplayCanvas() = default;
};

// A part (a toolbar, an axis caption, a legend item) shows a cursor of its
// own without storing it; the user's cursor comes back when the part
// restores it or the mouse leaves the control.
class INZDisplayToolCursor {
public:
    virtual bool ToolCursorShown() const = 0;
    virtual void ShowToolCursor(platform::TCursor ACursor) = 0;
    virtual void RestoreToolCursor() = 0;

protected:
    ~INZDisplayToolCursor() = default;
};

// The three together, and the settings dialog.
class INZDisplaySurface : public INZDisplayRefresh, public INZDisplayCanvas, public INZDisplayToolCursor {
public:
    // The settings dialog at APage, its item AItemIndex selected.
    virtual void ShowProperties(int APage, int AItemIndex) = 0;
    void ShowSetup() { ShowProperties(0, 0); }

protected:
    ~INZDisplaySurface() = default;
};

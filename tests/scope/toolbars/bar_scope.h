#pragma once
// A scope for the toolbar, legend and export tests: placed in a host widget
// so it paints, with a mouse position the test sets, the zoom commands
// recorded (the display alone cannot zoom) and their answers given by the
// test, and the settings dialog's requests recorded.

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "scope/core/scope_control.h"
#include "scope/toolbars/display_toolbar.h"

namespace barfix {

class TBarScope : public TNZScope {
public:
    using TNZScope::TNZScope;

    std::vector<std::string> calls;
    bool canUndo = false, canRedo = false, canZoomIn = true, canZoomOut = true, zoomed = false;

    void SetMousePos(int X, int Y) { FLastMousePos = {X, Y}; }
    void ZoomBy(double AValue) override { calls.push_back("ZoomBy " + std::to_string(AValue).substr(0, 3)); }
    void ZoomOff() override { calls.push_back("ZoomOff"); }
    void UndoZoom() override { calls.push_back("UndoZoom"); }
    void RedoZoom() override { calls.push_back("RedoZoom"); }
    bool CanUndoZoom() const override { return canUndo; }
    bool CanRedoZoom() const override { return canRedo; }
    bool CanZoomIn() const override { return canZoomIn; }
    bool CanZoomOut() const override { return canZoomOut; }
    bool GetIsZoomed() const override { return zoomed; }

protected:
    bool UseStoredMousePos() override { return true; }
};

struct PlacedBarScope {
    QWidget host;
    platform::TComponent owner{nullptr};
    TBarScope* scope = new TBarScope(&owner);
    PlacedBarScope(int width = 450, int height = 280)
    {
        host.resize(width + 20, height + 20);
        scope->SetBounds(0, 0, width, height);
        scope->SetParentWindow(&host);
        scope->HandleNeeded();
    }
    TNZDisplayToolBar* bar() { return scope->ToolBar(); }
};

} // namespace barfix

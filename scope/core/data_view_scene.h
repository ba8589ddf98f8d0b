#pragma once
// TNZDataViewScene: the chart's side of the plot area. The data view keeps
// the mouse state and asks this object what lies under the mouse among the
// cursors, cursor links, marker groups, zones, ellipses, labels and
// channels, what a press or release does to them, how the mouse pans and
// zooms the axes, and to draw the axes' grid lines across it.

#include <cstdint>
#include <functional>

#include "scope/views/data_view_mouse.h"

class TNZDataChart;
class TNZDisplayAxis;

class TNZDataViewScene : public INZDataViewScene {
public:
    explicit TNZDataViewScene(TNZDataChart* AChart) : FChart(AChart) {}

    bool SceneHitTest(TNZScopeDataViewMouse& AView, const platform::TPoint& APoint, platform::TObject* AOld) override;
    void SceneMouseLeft(platform::TObject* AOld) override;
    void SceneSwitchHover(platform::TObject* AOld, platform::TObject* ANew) override;
    bool SceneMouseDown(TNZScopeDataViewMouse& AView, platform::TMouseButton Button, platform::TShiftState Shift, int X,
                        int Y, bool AInView, bool& AHandled) override;
    bool SceneMouseUp(TNZScopeDataViewMouse& AView, platform::TMouseButton Button, platform::TShiftState Shift, int X,
                      int Y, bool AInView) override;
    void SceneTrackMouse(const TNZScopeDataViewMouse& AView, int X, int Y) override;
    void ScenePanStart(int X, int Y) override;
    void ScenePan(const platform::TPoint& APoint) override;
    bool SceneZoomWindow(const TNZScopeDataViewMouse& AView, TNZRealRanges& ARanges) override;
    void SceneApplyMouseZoom(TNZScopeDataViewMouse& AView, int X, int Y) override;
    void SceneDrawGrid(platform::TCanvas* ACanvas, const platform::TRect& ARect) override;
    void SceneSetGridColor(platform::TColor AColor, bool AZeroLine) override;

private:
    // Cursors, cursor links, marker groups, zones, ellipses and labels, in
    // that order; AHit applies an element's cursor and answers whether the
    // element is highlighted.
    bool HitTestElements(TNZScopeDataViewMouse& AView, const platform::TPoint& p, const platform::TRect& r,
                         const std::function<bool(platform::TObject*, platform::TCursor, bool)>& AHit);
    // The channel under the mouse: the value there, its cursor, hover and
    // the channel events, or the dragged marker's target.
    bool HitTestChannels(TNZScopeDataViewMouse& AView, const platform::TPoint& p, platform::TObject* AOld);
    // The value under the mouse on AChannel's hit between samples B and E.
    TNZRealPoint ValueAt(const TNZScopeDataViewMouse& AView, TNZDisplayChannel* AChannel,
                         const platform::TPoint& APixel, int B, int E, double f, std::uint8_t AKind, double AXMin,
                         double AXMax, double AYMin, double AYMax) const;
    // A press on a marker as drawn: the click events and the start of a
    // drag (true).
    bool MarkerMouseDown(TNZScopeDataViewMouse& AView, platform::TMouseButton Button, platform::TShiftState Shift,
                         int X, int Y, bool AInView, bool& AHandled);

    // One grid line of AAxis at APixel across ARect.
    static void DrawGridLine(TNZDisplayAxis* AAxis, platform::TCanvas* ACanvas, const platform::TRect& ARect,
                             int APixel, bool AMinor, bool AZero, bool AHorizontal);

    TNZDataChart* FChart;
};

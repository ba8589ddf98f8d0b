#pragma once
// The display as its parts below the display control reach it: the surface
// (refresh, canvas, tool cursor; scope/base/display_surface.h) and the
// concerns that name the display's own lists and parts. The display control
// (scope/core/data_display.h) implements every one; a part holds the host
// and calls nothing of the control's code directly, so the folders below
// the control build and change without it.

#include <string>
#include <vector>

#include "framework/components/rq_custom_control.h"
#include "platform/graphics/geometry.h"
#include "scope/base/display_surface.h"
#include "scope/base/display_types.h"
#include "scope/display/display_lists.h"
#include "scope/draw/basic_bitmap.h"

namespace platform {
class TFont;
class TPrinter;
} // namespace platform
class TNZDisplayAxis;
class TNZDisplayZoom;
class TNZScopeDataView;

using TNZDisplayAxisList = std::vector<TNZDisplayAxis*>;

// What the scene is made of: the views and components the layout places,
// the axes, the data view and its orientation, and what is drawn or
// written in the data view's terms.
class INZDisplayScene {
public:
    virtual TNZDisplayViews& Views() = 0;
    virtual TNZDisplayComponents& Components() = 0;
    virtual TNZDisplayAxisList& Axes() = 0;
    virtual TNZDisplayAxisList& XAxes() = 0;
    virtual TNZDisplayAxisList& YAxes() = 0;
    virtual TNZScopeDataView* GetDataView() const = 0;
    virtual TNZDisplayAxis* GetMainXAxis() const = 0;
    virtual TNZDisplayAxis* GetMainYAxis() const = 0;
    // Vertical: the X axis runs up the side, the Y axes along the bottom.
    virtual bool GetIsVertical() const = 0;
    // The picture the scene is cached in.
    virtual TFYBasicBitmap* BackgroundBitmap() const = 0;
    // The settings dialog's page of AAxis, and that page opened.
    virtual int GetAxisIndex(const TNZDisplayAxis* AAxis) const = 0;
    virtual void ShowAxisProperties(int AAxisIndex) = 0;
    // The elements placed in the axes' values take their positions again;
    // the axes call it after their range or their cursor settings changed.
    virtual void UpdateCursorPositions() = 0;
    // Value labels: AFormat (or ADefaultFormat when empty) with %X and %Y
    // replaced by the main axes' labels of AX and AY, %D by the default
    // template and %% by a percent sign.
    virtual std::string FormatValueLabel(const platform::TPoint& APoint, const std::string& AFormat, double AX,
                                         double AY, const std::string& ADefaultFormat) = 0;
    // The mouse-hit mark and its label box at APoint.
    virtual void DrawMouseHitLabel(platform::TCanvas* ACanvas, const platform::TPoint& APoint, bool ALabelVisible,
                                   platform::TFont* ALabelFont) = 0;

protected:
    ~INZDisplayScene() = default;
};

// Zoom and hold: the toolbars' commands, and the history and change report
// an axis's own zoom goes through.
class INZDisplayZoomControl {
public:
    virtual TNZDisplayZoom* Zooming() const = 0;
    virtual TNZDisplayNavigateMode NavigateMode() const = 0;
    virtual void SetNavigateMode(TNZDisplayNavigateMode Value) = 0;
    virtual bool Hold() const = 0;
    virtual void SetHold(bool Value) = 0;
    virtual void ZoomBy(double AValue) = 0;
    virtual void ZoomOff() = 0;
    virtual void UndoZoom() = 0;
    virtual void RedoZoom() = 0;
    virtual bool CanUndoZoom() const = 0;
    virtual bool CanRedoZoom() const = 0;
    virtual bool CanZoomIn() const = 0;
    virtual bool CanZoomOut() const = 0;
    virtual bool GetIsZoomed() const = 0;
    // Every zoom saves the state before it for undo (a run of wheel steps
    // saves one), and reports the main axes' windows before and after.
    virtual void SaveZoomUndo(bool AMouseWheel) = 0;
    virtual TNZRealRanges ReadOldRanges() = 0;
    virtual void DoZoomChanged(TNZRealRanges AOldValues, TNZZoomOperation AOperation) = 0;
    virtual void AxisWheelZoom(TNZDisplayAxis* AAxis, const platform::TPoint& APoint, double AFactor) = 0;

protected:
    ~INZDisplayZoomControl() = default;
};

// The picture taken elsewhere: printed, saved, copied.
class INZDisplayOutput {
public:
    // Prints on APrinter (the process's printer when nil).
    virtual void Print(platform::TPrinter* APrinter) = 0;
    // These three report failure (false) when nothing could be drawn.
    virtual bool SaveToBitmap(const std::string& FileName) = 0;
    virtual bool SaveToJpeg(const std::string& FileName) = 0;
    virtual bool CopyToClipboard() = 0;

protected:
    ~INZDisplayOutput() = default;
};

class INZDisplayHost : public INZDisplaySurface,
                       public INZDisplayScene,
                       public INZDisplayZoomControl,
                       public INZDisplayOutput {
public:
    // The display as a control of the class library: its lock, its mouse
    // and cursor, the owner of what a part makes, the sender of its events.
    virtual TRQCustomControl* Control() = 0;

protected:
    ~INZDisplayHost() = default;
};

#pragma once
// What a drag inside the application carries, and the events of dragging and
// docking as the class library names them. A drag starts with OnStartDrag
// (or OnStartDock for a dockable control), whose handler may supply its own
// drag object; otherwise the control's own is made. Targets see the Source:
// the dragged control when the drag object stands for a control, the drag
// object itself otherwise.

#include "platform/classes/method.h"
#include "platform/classes/object.h"
#include "platform/classes/typinfo.h"
#include "platform/controls/control_watch.h"
#include "platform/graphics/geometry.h"

namespace platform {

class TControl;
class TWinControl;

enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

class TDragObject : public TObject {
    PLATFORM_CLASS(TDragObject, TObject)
public:
    // The screen point the mouse is at, and the control under it (null over
    // nothing that takes part).
    TPoint DragPos() const { return FDragPos; }
    TControl* DragTarget() const { return FDragTarget.Get(); }
    // Whether the last target asked accepted the drop.
    bool Accepted() const { return FAccepted; }

private:
    friend class TDragSession;
    TPoint FDragPos{};
    // The controls a drag object names turn null when they are freed: a
    // handler may free any control while the drag runs or ends.
    TWatched<TControl> FDragTarget;
    bool FAccepted = false;
};

// A drag object standing for a control: targets see the control as Source.
class TDragControlObject : public TDragObject {
    PLATFORM_CLASS(TDragControlObject, TDragObject)
public:
    explicit TDragControlObject(TControl* AControl) : FControl(AControl) {}
    TControl* Control() const { return FControl.Get(); }

private:
    TWatched<TControl> FControl;
};

// A control being dragged to be docked: where the drop would put it (the
// site, or none to float) and the rectangle it would take on the screen.
class TDragDockObject : public TDragControlObject {
    PLATFORM_CLASS(TDragDockObject, TDragControlObject)
public:
    using TDragControlObject::TDragControlObject;
    TRect DockRect() const { return FDockRect; }
    bool Floating() const { return !FDockSite; }
    TWinControl* DockSite() const { return FDockSite.Get(); }

private:
    friend class TDragSession;
    TRect FDockRect{};
    TWatched<TWinControl> FDockSite;
};

// What the dragged control stands for to a target.
TObject* DragSourceOf(TDragObject* DragObject);

using TStartDragEvent = TEvent<TObject*, TDragObject*&>;
using TStartDockEvent = TEvent<TObject*, TDragDockObject*&>;
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;
using TEndDragEvent = TEvent<TObject*, TObject*, int, int>;

} // namespace platform

PLATFORM_ENUM(platform::TDragMode, "dmManual", "dmAutomatic")
PLATFORM_ENUM(platform::TDragKind, "dkDrag", "dkDock")
PLATFORM_ENUM(platform::TDragState, "dsDragEnter", "dsDragLeave", "dsDragMove")

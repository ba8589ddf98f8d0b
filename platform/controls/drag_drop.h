#pragma once
// The drag in progress: one at a time in the application, on the main
// thread. While it runs it takes the mouse and the Escape key from every
// widget, as the class library's drag capture does, so no control sees the
// moves and the release of a drag: a move asks the control under the mouse
// (enter, move, and leave when the mouse goes on), the release drops on the
// last target that accepted, Escape cancels. A drag begun without Immediate
// waits until the mouse has moved its threshold; released before that, it
// ends without a target.
//
// A dock drag asks no targets: it looks for a windowed control whose
// DockSite is set under the mouse, and on the release docks the control
// there or floats it where the mouse left it.
//
// A handler that throws before the drop ends the drag as cancelled, asking
// no target again; a drop whose handler throws is no drop. Either way the
// source still hears its end, unless its start failed, and the exception
// goes on to the caller of BeginDrag or EndDrag or, when input drives the
// drag, to the application's handler.
//
// A handler may also free any control, the source included, or run another
// drag, for instance a drop handler that drags a control by code before
// the source hears its end: each session keeps its own state, the controls
// it names turn null when freed (control_watch.h), and a session lives on
// while any of its steps runs, even once ended.

#include <exception>
#include <memory>

#include "platform/controls/control.h"

namespace platform {

// The control under a screen point that can take part in a drag: the
// enabled windowed control whose window is there, or its visible child
// without a window of its own there; null over anything else.
TControl* ControlAtScreen(const TPoint& ScreenPos);

class TDragSession : public std::enable_shared_from_this<TDragSession> {
public:
    // Starts Source's drag from the screen point ScreenPos (OnStartDrag or
    // OnStartDock first); nothing happens while another drag runs.
    static void Begin(TControl* Source, const TPoint& ScreenPos, bool Immediate, int Threshold);
    // The drag in progress, or null.
    static TDragSession* Active();
    // Where the mouse was last pressed on a control: where a drag begun by
    // code from a press handler starts.
    static void NotePress(const TPoint& ScreenPos);
    // A control being freed that is the source of the drag in progress ends
    // it without any event.
    static void ControlDestroyed(TControl* Control);

    TControl* Source() const { return FSource.Get(); }
    void MoveTo(const TPoint& ScreenPos);
    void Done(bool Drop);

    ~TDragSession();

private:
    TDragSession(TControl* Source, const TPoint& ScreenPos, int Threshold);
    void Start();
    void Activate();
    void MoveDrag(const TPoint& ScreenPos);
    void MoveDock(const TPoint& ScreenPos);
    bool AskTarget(TDragState State);
    // Ends the session: the mouse and the cursor go back, then the drop and
    // the source's end event run. Of Failure (a handler's error from before)
    // and their errors, the first goes on to the caller and the later ones
    // follow it to the application's handler.
    void End(bool Accepted, std::exception_ptr Failure);
    void EndDock(bool Accepted, std::exception_ptr& Failure);
    void EndDrag(bool Accepted, std::exception_ptr& Failure);
    void ShowCursor(TCursor Cursor);
    void Finish();

    // Null once the source is freed (its drag ended, or ending).
    TWatched<TControl> FSource;
    TDragObject* FObject = nullptr;
    std::unique_ptr<TDragObject> FOwnObject;
    bool FDock;
    bool FPending = true;
    TPoint FStart;
    TRect FStartRect;
    int FThreshold;
    bool FCursorShown = false;
    bool FEnding = false;
};

} // namespace platform

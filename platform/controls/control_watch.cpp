/*
 * Keeps the watches of controls in one global doubly linked list without locking: Watch links and
 * unlinks, Forget clears a control's watches.
 */
#include "platform/controls/control_watch.h"

namespace platform {

namespace {

// The watches of a control, newest first.
TControlWatch* gWatches = nullptr;

} // namespace

void TControlWatch::Watch(TControl* AControl)
{
    if (AControl == FControl) return;
    if (FControl) {
        (FPrev ? FPrev->FNext : gWatches) = FNext;
        if (FNext) FNext->FPrev = FPrev;
        FPrev = FNext = nullptr;
    }
    FControl = AControl;
    if (FControl) {
        FNext = gWatches;
        if (FNext) FNext->FPrev = this;
        gWatches = this;
    }
}

void TControlWatch::Forget(const TControl* AControl)
{
    for (TControlWatch* w = gWatches; w;) {
        // Watch(nullptr) clears FNext as it unlinks w, so the successor is read first.
        TControlWatch* next = w->FNext;
        if (w->FControl == AControl) w->Watch(nullptr);
        w = next;
    }
}

} // namespace platform

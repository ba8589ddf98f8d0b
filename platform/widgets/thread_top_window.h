#pragma once
// The top-level window of a thread, for dialogs that place themselves over
// the window the user works in.

class QThread;
class QWidget;

// The first top-level window, in stacking order (the active window first,
// then the shown ones, then the hidden ones), whose own or parent chain holds
// a window of AThread; null when there is none.
QWidget* TopWindowOfThread(const QThread* AThread);

// The top-level window of the thread that owns Window; null for a null
// Window or when that thread has no top-level window.
QWidget* FindThreadTopWindow(const QWidget* Window);

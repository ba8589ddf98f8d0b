#pragma once
// TMainWindow: the top-level window of a form read from its description
// (the program's main form): a plain window with the form's caption, at its
// stored place, of fixed client size, filled with the form's colour, whose
// font the controls inside inherit. The form's controls join it as
// children. Only a widget application has windows: without one Create
// makes none, and the form keeps its controls without a window.

#include <memory>
#include <string>

#include <QPointer>

#include "platform/controls/win_control.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"

class QWidget;

namespace platform {

class TMainWindow {
public:
    // Null without a widget application. Bounds: left, top and the client
    // area's right and bottom edges, as the form stores them.
    static std::unique_ptr<TMainWindow> Create(const std::string& Caption, const TRect& Bounds, TColor Color,
                                               const TFont& Font);
    // Frees the window; the controls that joined it must be gone or have
    // left it before.
    ~TMainWindow();
    TMainWindow(const TMainWindow&) = delete;
    TMainWindow& operator=(const TMainWindow&) = delete;

    // Makes Control a child of the window, at its own bounds.
    void Adopt(TWinControl* Control);
    void Show();
    // Closes the window as its close box does.
    void Close();

    // The Qt window, for tests and the platform's own code.
    QWidget* Widget() const { return FWindow.data(); }

private:
    explicit TMainWindow(QWidget* Window) : FWindow(Window) {}
    QPointer<QWidget> FWindow;
};

} // namespace platform

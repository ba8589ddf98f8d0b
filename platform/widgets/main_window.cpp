/*
 * Builds the fixed-size main window and lets controls join it. The window is held through a
 * QPointer, so once Qt has destroyed it, Show and Close do nothing.
 */
#include "platform/widgets/main_window.h"

#include <QApplication>
#include <QWidget>

#include "platform/graphics/colors.h"

namespace platform {

std::unique_ptr<TMainWindow> TMainWindow::Create(const std::string& Caption, const TRect& Bounds, TColor Color,
                                                 const TFont& Font)
{
    // The cast gives null both for no application and for one without widgets; Qt cannot create a
    // QWidget in either case.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    auto* window = new QWidget;
    // The right and bottom edges are exclusive: Left 100 and Right 740 make a width of 640.
    const int width = Bounds.Right - Bounds.Left, height = Bounds.Bottom - Bounds.Top;
    window->setWindowTitle(QString::fromStdString(Caption));
    window->setGeometry(Bounds.Left, Bounds.Top, width, height);
    window->setFixedSize(width, height);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ToQColor(Color));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setFont(Font.ToQFont());
    return std::unique_ptr<TMainWindow>(new TMainWindow(window));
}

// If the window is already gone the pointer is null, and deleting it does nothing.
TMainWindow::~TMainWindow() { delete FWindow.data(); }

void TMainWindow::Adopt(TWinControl* Control) { Control->SetParentWindow(FWindow); }

void TMainWindow::Show()
{
    if (FWindow) FWindow->show();
}

void TMainWindow::Close()
{
    if (FWindow) FWindow->close();
}

} // namespace platform

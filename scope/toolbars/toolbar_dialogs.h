#pragma once
// The print and save dialogs the display toolbar opens. Each runs through a
// replaceable chooser (tests answer it without a user); without one the
// platform's standard dialog is shown, owned by the display's window.

#include <string>

#include "platform/widgets/chooser.h"
#include "platform/widgets/printer.h"

class INZDisplayHost;

// What the print dialog is asked: the printer it sets up and the display it
// belongs to.
struct TNZPrintDialogRequest {
    platform::TPrinter* Printer;
    INZDisplayHost* Owner;
};
using TNZPrintDialogChooser = platform::TDialogChooser<TNZPrintDialogRequest>;

// What the save dialog is asked and answers: the filter ("Text|*.ext|..."),
// the default extension (without the point) and the chosen file name.
struct TNZSaveDialogRequest {
    std::string Filter;
    std::string DefaultExt;
    std::string FileName;
    INZDisplayHost* Owner;
};
using TNZSaveDialogChooser = platform::TDialogChooser<TNZSaveDialogRequest>;

// True when the user confirmed.
bool NZExecutePrintDialog(TNZPrintDialogRequest& ARequest);
bool NZExecuteSaveDialog(TNZSaveDialogRequest& ARequest);

// The printer the display prints on (the class library's printer): one per
// process, made at first use.
platform::TPrinter* NZPrinter();

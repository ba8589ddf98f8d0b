/*
 * Sends the print and save requests through their choosers with the platform's standard dialogs as
 * the fallback, so a caller gets the same yes or no whichever one answered.
 */
#include "scope/toolbars/toolbar_dialogs.h"

#include "platform/widgets/print_save_dialogs.h"
#include "scope/display/display_host.h"

namespace {

bool StandardPrintDialog(TNZPrintDialogRequest& ARequest)
{
    return platform::ExecutePrintDialog(*ARequest.Printer, ARequest.Owner->Control());
}

bool StandardSaveDialog(TNZSaveDialogRequest& ARequest)
{
    return platform::ExecuteSaveDialog(ARequest.Filter, ARequest.DefaultExt, ARequest.FileName,
                                       ARequest.Owner->Control());
}

} // namespace

bool NZExecutePrintDialog(TNZPrintDialogRequest& ARequest)
{
    return TNZPrintDialogChooser::Run(ARequest, StandardPrintDialog);
}

bool NZExecuteSaveDialog(TNZSaveDialogRequest& ARequest)
{
    return TNZSaveDialogChooser::Run(ARequest, StandardSaveDialog);
}

// The first call makes the printer, once even if threads race for it; callers share the pointer
// and must not delete it.
platform::TPrinter* NZPrinter()
{
    // Never freed: it may outlive the application object.
    static auto* printer = new platform::TPrinter;
    return printer;
}

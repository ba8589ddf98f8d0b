#include "scope/toolbars/toolbar_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "scope/display/data_display.h"

namespace {

bool StandardPrintDialog(TNZPrintDialogRequest& ARequest)
{
    QPrintDialog dialog(ARequest.Printer, ARequest.Owner->Handle());
    return dialog.exec() == QDialog::Accepted;
}

// "Bitmap (*.bmp)|*.bmp|JPEG ..." becomes Qt's "Bitmap (*.bmp);;JPEG ...".
QString QtFilter(const std::string& AFilter)
{
    const QStringList parts = QString::fromStdString(AFilter).split('|');
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(";;");
}

bool StandardSaveDialog(TNZSaveDialogRequest& ARequest)
{
    QFileDialog dialog(ARequest.Owner->Handle());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QtFilter(ARequest.Filter));
    dialog.setDefaultSuffix(QString::fromStdString(ARequest.DefaultExt));
    if (!ARequest.FileName.empty()) dialog.selectFile(QString::fromStdString(ARequest.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    ARequest.FileName = dialog.selectedFiles().first().toStdString();
    return true;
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

QPrinter* NZPrinter()
{
    // Never freed: it may outlive the application object.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return printer;
}

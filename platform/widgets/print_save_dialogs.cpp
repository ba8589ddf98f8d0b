/*
 * Runs Qt's modal print and save dialogs and reports whether the user confirmed. Printer choices
 * land directly in the printer's own QPrinter, while the save dialog hands its result back through
 * FileName.
 */
#include "platform/widgets/print_save_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace platform {

namespace {

// "Bitmap (*.bmp)|*.bmp|JPEG ..." becomes Qt's "Bitmap (*.bmp);;JPEG ...".
QString QtFilter(const std::string& Filter)
{
    const QStringList parts = QString::fromStdString(Filter).split('|');
    QStringList names;
    // Names sit at even positions and patterns at odd ones; "A (*.a)|*.a|B (*.b)|*.b" keeps parts
    // 0 and 2, as Qt reads the patterns from the parentheses.
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(";;");
}

} // namespace

bool ExecutePrintDialog(TPrinter& Printer, TWinControl* Owner)
{
    QPrintDialog dialog(Printer.Native(), Owner ? Owner->Handle() : nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool ExecuteSaveDialog(const std::string& Filter, const std::string& DefaultExt, std::string& FileName,
                       TWinControl* Owner)
{
    QFileDialog dialog(Owner ? Owner->Handle() : nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QtFilter(Filter));
    dialog.setDefaultSuffix(QString::fromStdString(DefaultExt));
    if (!FileName.empty()) dialog.selectFile(QString::fromStdString(FileName));
    // FileName is untouched on a cancel, so the caller keeps its preset.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().first().toStdString();
    return true;
}

} // namespace platform

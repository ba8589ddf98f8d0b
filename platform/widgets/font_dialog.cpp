/*
 * Lets the user pick a font on a working copy: Execute hands the copy to the chooser and writes it
 * back to FFont only after a true result.
 */
#include "platform/widgets/font_dialog.h"

#include <QFontDialog>

#include "platform/classes/typinfo.h"

namespace platform {

namespace {

bool StandardChooser(TFont& Font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, Font.ToQFont());
    if (!ok) return false;
    Font.SetName(chosen.family().toStdString());
    // Qt gives -1 here for a font sized in pixels; the size then stays as it was.
    if (chosen.pointSize() > 0) Font.SetSize(chosen.pointSize());
    // Built from an empty set, so a style the user switched off is dropped.
    TFontStyles style;
    if (chosen.bold()) style.Include(fsBold);
    if (chosen.italic()) style.Include(fsItalic);
    if (chosen.underline()) style.Include(fsUnderline);
    if (chosen.strikeOut()) style.Include(fsStrikeOut);
    Font.SetStyle(style);
    return true;
}

} // namespace

const TClassInfo& TFontDialog::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TFontDialog>("TFontDialog").Build();
    return info;
}

bool TFontDialog::Execute()
{
    TFont font;
    font.Assign(&FFont);
    if (!TDialogChooser<TFont>::Run(font, StandardChooser)) return false;
    FFont.Assign(&font);
    return true;
}

} // namespace platform

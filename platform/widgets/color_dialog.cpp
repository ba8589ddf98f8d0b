#include "platform/widgets/color_dialog.h"

#include <QColorDialog>

#include "platform/classes/typinfo.h"

namespace platform {

namespace {

bool StandardChooser(TColor& Color)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(Color));
    if (!chosen.isValid()) return false;
    // A colour value holds blue in its high byte, red in its low byte.
    Color = static_cast<TColor>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return true;
}

} // namespace

const TClassInfo& TColorDialog::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TColorDialog>("TColorDialog").Build();
    return info;
}

bool TColorDialog::Execute()
{
    TColor color = FColor;
    const bool chosen = TDialogChooser<TColor>::Run(color, StandardChooser);
    if (chosen) FColor = color;
    return chosen;
}

} // namespace platform

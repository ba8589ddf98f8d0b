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

TColorDialog::TChooser& Chooser()
{
    static TColorDialog::TChooser chooser;
    return chooser;
}

} // namespace

const TClassInfo& TColorDialog::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TColorDialog>("TColorDialog").Build();
    return info;
}

TColorDialog::TChooser TColorDialog::SetChooser(TChooser Value)
{
    TChooser previous = std::move(Chooser());
    Chooser() = std::move(Value);
    return previous;
}

bool TColorDialog::Execute()
{
    TColor color = FColor;
    const bool chosen = Chooser() ? Chooser()(color) : StandardChooser(color);
    if (chosen) FColor = color;
    return chosen;
}

} // namespace platform

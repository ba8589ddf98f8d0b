/*
 * A native widget fills its whole area with the colour it reads from its control at paint time, so
 * a new colour needs no copying, just a repaint request.
 */
#include "platform/widgets/paint_box.h"

#include <QPainter>

namespace platform {

class TPaintBox::Sample : public QWidget {
public:
    explicit Sample(const TPaintBox* Box) : FBox(Box) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ToQColor(FBox->Color())); }

private:
    const TPaintBox* FBox;
};

const TClassInfo& TPaintBox::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TPaintBox>("TPaintBox").Build();
    return info;
}

// Sample may only keep the pointer here, since FColor is not yet initialised.
TPaintBox::TPaintBox(TComponent* AOwner) : TWidgetControl(AOwner, new Sample(this)) {}

void TPaintBox::SetColor(TColor Value)
{
    FColor = Value;
    if (Widget()) Widget()->update();
}

} // namespace platform

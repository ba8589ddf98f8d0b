/*
 * Stores the visibility flag and combines it with the base view's own test.
 */
#include "scope/views/optional_view.h"

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TNZOptionalView::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZOptionalView>("TNZOptionalView")
                                        .Property("Visible", &TNZOptionalView::Visible, &TNZOptionalView::SetVisible)
                                        .Default(true)
                                        .Build();
    return info;
}

void TNZOptionalView::SetVisible(bool Value)
{
    // Needs a recalculation, not just a repaint: the layout skips a hidden view, so its
    // neighbours' rectangles can change.
    FLock->Setter(FVisible, Value, [this] { FSurface->Recalculate(); });
}

bool TNZOptionalView::IsVisible() const { return FVisible && TNZCustomSizeDisplayView::IsVisible(); }

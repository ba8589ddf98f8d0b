#include "scope/legend/legend_view.h"

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TNZScopeLegendView::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeLegendView>("TNZScopeLegendView").Build();
    return info;
}

TNZScopeLegendView::TNZScopeLegendView(TNZDataDisplay* ADisplay) : TNZOptionalView(ADisplay)
{
    FAlign = vaRight;
}

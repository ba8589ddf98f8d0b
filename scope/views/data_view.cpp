#include "scope/views/data_view.h"

#include "platform/classes/typinfo.h"

const platform::TClassInfo& TNZScopeDataView::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TNZScopeDataView>("TNZScopeDataView").Build();
    return info;
}

#include "scope/axes/display_axis.h"

#include <algorithm>

#include "platform/classes/typinfo.h"
#include "scope/core/data_display.h"

using namespace platform;

namespace {

void Erase(std::vector<TNZDisplayAxis*>& List, TNZDisplayAxis* Axis)
{
    const auto it = std::find(List.begin(), List.end(), Axis);
    if (it != List.end()) List.erase(it);
}

} // namespace

const TClassInfo& TNZDisplayAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayAxis>("TNZDisplayAxis").Build();
    return info;
}

TNZDisplayAxis::TNZDisplayAxis(TNZDataDisplay* ADisplay, bool AIsXAxis) : TNZOptionalView(ADisplay), FIsXAxis(AIsXAxis)
{
    FDisplay->Axes().push_back(this);
    (AIsXAxis ? FDisplay->XAxes() : FDisplay->YAxes()).push_back(this);
}

TNZDisplayAxis::~TNZDisplayAxis()
{
    Erase(FDisplay->Axes(), this);
    Erase(FIsXAxis ? FDisplay->XAxes() : FDisplay->YAxes(), this);
}

void TNZDisplayAxis::RemoveAdditionalAxis(TNZDisplayAxis* AAxis)
{
    Erase(FAdditionalAxes, AAxis);
}

const TClassInfo& TNZScopeXAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeXAxis>("TNZScopeXAxis").Build();
    return info;
}

TNZScopeXAxis::TNZScopeXAxis(TNZDataDisplay* ADisplay) : TNZDisplayAxis(ADisplay, true)
{
    FAlign = vaBottom;
}

const TClassInfo& TNZScopeYAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeYAxis>("TNZScopeYAxis").Build();
    return info;
}

TNZScopeYAxis::TNZScopeYAxis(TNZDataDisplay* ADisplay) : TNZDisplayAxis(ADisplay, false)
{
    FAlign = vaLeft;
}

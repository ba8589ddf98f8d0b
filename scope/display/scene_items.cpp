/*
 * Registers the scene element classes and has a changed element ask its display for a redraw.
 */
#include "scope/display/scene_items.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

const TClassInfo& TNZSceneItem::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZSceneItem>("TNZSceneItem").Build();
    return info;
}

// The owner is passed twice, as component and as display; the cast gives null when AOwner is no
// INZDisplayHost.
TNZSceneCollection::TNZSceneCollection(TComponent* AOwner, const Ref<IRQLock>& ALock, TClass ItemClass)
    : TNZOptionalDisplayCollection(AOwner, dynamic_cast<INZDisplayHost*>(AOwner), ItemClass, ALock)
{}

const TClassInfo& TNZSceneCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZSceneCollection>("TNZSceneCollection").Build();
    return info;
}

void TNZSceneCollection::Update(TCollectionItem* Item)
{
    TNZOptionalDisplayCollection::Update(Item);
    if (FOwner) FOwner->InvalidateRefresh();
}

/*
 * Supplies the type information of the three scene base classes; each record is built on the first
 * call, kept in a function-local static and publishes no properties of its own.
 */
#include "scope/elements/scene_items.h"

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TNZSceneItem::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZSceneItem>("TNZSceneItem").Build();
    return info;
}

const TClassInfo& TNZSceneChannel::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZSceneChannel>("TNZSceneChannel").Build();
    return info;
}

const TClassInfo& TNZSceneCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZSceneCollection>("TNZSceneCollection").Build();
    return info;
}

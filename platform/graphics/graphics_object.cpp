/*
 * Builds the TGraphicsObject class record once, on first request, with no properties of its own.
 */
#include "platform/graphics/graphics_object.h"

#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TGraphicsObject::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TGraphicsObject>("TGraphicsObject").Build();
    return info;
}

} // namespace platform

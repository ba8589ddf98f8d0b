/*
 * Builds the pen's class description, which adds no properties.
 */
#include "data/common/nz_display_pen.h"

const platform::TClassInfo& TNZDisplayPen::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TNZDisplayPen>("TNZDisplayPen").Build();
    return info;
}

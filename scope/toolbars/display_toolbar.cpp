#include "scope/toolbars/display_toolbar.h"

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TNZDisplayToolBar::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayToolBar>("TNZDisplayToolBar")
                                        .Property("Visible", &TNZDisplayToolBar::Visible, &TNZDisplayToolBar::SetVisible)
                                        .Default(true)
                                        .Property("AutoHide", &TNZDisplayToolBar::AutoHide,
                                                  &TNZDisplayToolBar::SetAutoHide)
                                        .Default(true)
                                        .Build();
    return info;
}

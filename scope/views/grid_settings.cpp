/*
 * Keeps the visibility and pens of grid lines and turns their changes into repaints. A visibility
 * change passes through the lock's setter, a pen change through the pen's own event, and both lead
 * to InvalidateRefresh. The directional settings hold two line settings built on the same host, so
 * each reports its own changes and the parent forwards nothing.
 */
#include "scope/views/grid_settings.h"

#include "platform/classes/typinfo.h"
#include "scope/base/display_surface.h"

using namespace platform;

const TClassInfo& TNZDisplayProperty::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayProperty>("TNZDisplayProperty").Build();
    return info;
}

const TClassInfo& TNZVisibleDisplayProperty::StaticClassInfo()
{
    using C = TNZVisibleDisplayProperty;
    // The declared default repeats the initial value of FVisible; the two have to change together.
    static const TClassInfo& info = TClassBuilder<C>("TNZVisibleDisplayProperty")
                                        .Property("Visible", &C::Visible, &C::SetVisible)
                                        .Default(true)
                                        .Build();
    return info;
}

void TNZVisibleDisplayProperty::SetVisible(bool Value)
{
    FLock->Setter(FVisible, Value, [this] { FSurface->InvalidateRefresh(); });
}

const TClassInfo& TNZDisplayGridLineSettings::StaticClassInfo()
{
    using C = TNZDisplayGridLineSettings;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZDisplayGridLineSettings").Property("Pen", &C::Pen, &C::SetPen).Build();
    return info;
}

TNZDisplayGridLineSettings::TNZDisplayGridLineSettings(INZDisplayHost* AOwner) : TNZVisibleDisplayProperty(AOwner)
{
    // Edits made directly through Pen() arrive here as well as those from SetPen, which assigns
    // into this same object instead of swapping it.
    FPen.OnChange = [this](TObject*) { FSurface->InvalidateRefresh(); };
}

const TClassInfo& TNZDisplayGridDirectionalLinesSettings::StaticClassInfo()
{
    using C = TNZDisplayGridDirectionalLinesSettings;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayGridDirectionalLinesSettings")
                                        .Property("Lines", &C::Lines, &C::SetLines)
                                        .Property("ZeroLine", &C::ZeroLine, &C::SetZeroLine)
                                        .Build();
    return info;
}

TNZDisplayGridDirectionalLinesSettings::TNZDisplayGridDirectionalLinesSettings(INZDisplayHost* AOwner)
    : TNZDisplayProperty(AOwner), FLines(AOwner), FZeroLine(AOwner)
{
    // Set before the change handlers can matter: a new setting repaints nothing.
    FLines.Pen()->SetColor(clGreen);
    FZeroLine.Pen()->SetColor(clWhite);
}

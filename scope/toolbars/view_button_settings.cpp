/*
 * Describes both settings classes to the class library, each property with its getter, setter and
 * default, built once on first use. The defaults repeat the initial field values in the header, so
 * a change to one has to be made in the other too. The cursor's setter is here as well; it takes
 * the write lock itself instead of going through the lock's Setter.
 */
#include "scope/toolbars/view_button_settings.h"

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TNZBasicViewButtonSettings::StaticClassInfo()
{
    using T = TNZBasicViewButtonSettings;
    static const TClassInfo& info =
        TClassBuilder<T>("TNZBasicViewButtonSettings")
            .Property("Enabled", &T::Enabled, &T::SetEnabled)
            .Default(true)
            .Property("Cursor", &T::Cursor, &T::SetCursor)
            .Default(crHandPoint)
            .Property("MouseOverBorderColor", &T::MouseOverBorderColor, &T::SetMouseOverBorderColor)
            .Default(0xFF00)
            .Property("MouseOverColor", &T::MouseOverColor, &T::SetMouseOverColor)
            .Default(0x8000)
            .Property("MouseDownBorderColor", &T::MouseDownBorderColor, &T::SetMouseDownBorderColor)
            .Default(0xFFFF)
            .Property("MouseDownColor", &T::MouseDownColor, &T::SetMouseDownColor)
            .Default(0x8080)
            .Build();
    return info;
}

// The section reference lives until the function ends, so the assignment lies inside the write
// lock. The old value is not compared: setting the same cursor opens a section too.
void TNZBasicViewButtonSettings::SetCursor(TCursor Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FCursor = Value;
}

const TClassInfo& TNZLegendViewButtonSettings::StaticClassInfo()
{
    using T = TNZLegendViewButtonSettings;
    static const TClassInfo& info = TClassBuilder<T>("TNZLegendViewButtonSettings")
                                        .Property("GlyphColor", &T::GlyphColor, &T::SetGlyphColor)
                                        .Default(0xFFFF)
                                        .Property("BorderColor", &T::BorderColor, &T::SetBorderColor)
                                        .Default(0x8000)
                                        .Property("ButtonColor", &T::ButtonColor, &T::SetButtonColor)
                                        .Default(0)
                                        .Property("DisabledColor", &T::DisabledColor, &T::SetDisabledColor)
                                        .Default(0x8000)
                                        .Build();
    return info;
}

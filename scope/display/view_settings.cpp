/*
 * Keeps the display's view settings under the lock of the display's control and tells the display
 * how to react to a change. A setter hands its field, the new value and a callback to the shared
 * lock's Setter: background settings ask for a redraw, size settings for a recalculation. The
 * published defaults repeat the field initialisers of the classes, so the two have to be changed
 * together.
 */
#include "scope/display/view_settings.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

const TClassInfo& TNZDisplayPersistent::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayPersistent>("TNZDisplayPersistent").Build();
    return info;
}

// AOwner is dereferenced in the initialiser list, so it must not be null and its Control() must
// already have its lock. FSurface is the same display seen through its surface interface.
TNZDisplayPersistent::TNZDisplayPersistent(INZDisplayHost* AOwner)
    : TRQPersistent(AOwner->Control(), AOwner->Control()->Lock()), FOwner(AOwner), FSurface(AOwner)
{}

const TClassInfo& TNZDisplayViewBackground::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplayViewBackground>("TNZDisplayViewBackground")
            .Property("Color", &TNZDisplayViewBackground::Color, &TNZDisplayViewBackground::SetColor)
            .Default(0)
            .Property("UseControlColor", &TNZDisplayViewBackground::UseControlColor,
                      &TNZDisplayViewBackground::SetUseControlColor)
            .Default(true)
            .Build();
    return info;
}

void TNZDisplayViewBackground::SetColor(TColor Value)
{
    FLock->Setter(FColor, Value, [this] { FOwner->InvalidateRefresh(); });
}

void TNZDisplayViewBackground::SetUseControlColor(bool Value)
{
    FLock->Setter(FUseControlColor, Value, [this] { FOwner->InvalidateRefresh(); });
}

const TClassInfo& TNZDisplayViewSize::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplayViewSize>("TNZDisplayViewSize")
            .Property("AutoSize", &TNZDisplayViewSize::AutoSize, &TNZDisplayViewSize::SetAutoSize)
            .Default(true)
            .Property("Size", &TNZDisplayViewSize::Size, &TNZDisplayViewSize::SetSize)
            .Default(100)
            .Build();
    return info;
}

void TNZDisplayViewSize::SetAutoSize(bool Value)
{
    FLock->Setter(FAutoSize, Value, [this] { FOwner->Recalculate(); });
}

void TNZDisplayViewSize::SetSize(std::uint32_t Value)
{
    FLock->Setter(FSize, Value, [this] { FOwner->Recalculate(); });
}

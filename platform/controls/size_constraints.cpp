/*
 * Publishes the four limits as properties and applies them to sizes; a setter reports only a real
 * change, Assign reports once for the whole copy.
 */
#include "platform/controls/size_constraints.h"

#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TSizeConstraints::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TSizeConstraints>("TSizeConstraints")
            .Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
            .Default(0)
            .Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
            .Default(0)
            .Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
            .Default(0)
            .Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
            .Default(0)
            .Build();
    return info;
}

void TSizeConstraints::Set(int& Field, int Value)
{
    // A negative value is ignored and the old limit stays.
    if (Value < 0 || Value == Field) return;
    Field = Value;
    if (OnChange) OnChange(this);
}

int TSizeConstraints::Clamp(int Value, int Min, int Max)
{
    if (Max > 0 && Value > Max) Value = Max;
    // Checked last, so the minimum wins over a smaller maximum: 40 with Min 50 and Max 30 becomes
    // 30, then 50.
    if (Min > 0 && Value < Min) Value = Min;
    return Value;
}

void TSizeConstraints::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TSizeConstraints*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Copied past the setters, so OnChange never sees a half-copied set.
    FMaxHeight = source->FMaxHeight;
    FMaxWidth = source->FMaxWidth;
    FMinHeight = source->FMinHeight;
    FMinWidth = source->FMinWidth;
    if (OnChange) OnChange(this);
}

} // namespace platform

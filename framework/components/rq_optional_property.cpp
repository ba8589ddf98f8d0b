/*
 * Describes two property objects to the type information system and carries out their writes.
 * Visibility goes through the shared lock's setter, while a pen is copied into the object's own
 * TPen; one handler hears both kinds of change.
 */
#include "framework/components/rq_optional_property.h"

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TRQOptionalVisibilityProperty::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TRQOptionalVisibilityProperty>("TRQOptionalVisibilityProperty")
            .Property("Visible", &TRQOptionalVisibilityProperty::Visible, &TRQOptionalVisibilityProperty::SetVisible)
            .Default(true)
            .Build();
    return info;
}

const TClassInfo& TRQOptionalPenProperty::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQOptionalPenProperty>("TRQOptionalPenProperty")
                                        .Property("Pen", &TRQOptionalPenProperty::Pen, &TRQOptionalPenProperty::SetPen)
                                        .Build();
    return info;
}

void TRQOptionalVisibilityProperty::SetVisible(bool Value)
{
    // The lock's notify method is PropertyChanged, which fires OnChange.
    FLock->Setter(FVisible, Value);
}

TRQOptionalPenProperty::TRQOptionalPenProperty(TPersistent* AOwnerProperty, const Ref<IRQLock>& ALock,
                                               TNotifyEvent AOnChange)
    : TRQOptionalVisibilityProperty(AOwnerProperty, ALock, AOnChange), FPen(new TPen)
{
    // The base initialiser has already taken its copy of AOnChange, so moving from the parameter
    // is possible here but would not be before it.
    FPen->OnChange = std::move(AOnChange);
}

TRQOptionalPenProperty::~TRQOptionalPenProperty() { Free(FPen); }

// FPen is not replaced, so a pointer obtained from Pen stays good after the call.
void TRQOptionalPenProperty::SetPen(TPen* Value) { FPen->Assign(Value); }

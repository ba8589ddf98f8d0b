/*
 * Builds the class info of two label types on first request and sets their starting fonts from
 * base to derived, so a later constructor adjusts what an earlier one set.
 */
#include "scope/views/display_labels.h"

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TNZDisplayLabel::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayLabel>("TNZDisplayLabel").Build();
    return info;
}

TNZDisplayLabel::TNZDisplayLabel(TPersistent* AOwnerProperty, const Ref<IRQLock>& ALock, TNotifyEvent AOnChange)
    : TNZOptionalLabel(AOwnerProperty, ALock, std::move(AOnChange))
{
    FFont->SetSize(FFont->Size() + 2);
}

const TClassInfo& TNZDisplayTitleLabel::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayTitleLabel>("TNZDisplayTitleLabel").Build();
    return info;
}

TNZDisplayTitleLabel::TNZDisplayTitleLabel(TPersistent* AOwnerProperty, const Ref<IRQLock>& ALock,
                                           TNotifyEvent AOnChange)
    : TNZDisplayLabel(AOwnerProperty, ALock, std::move(AOnChange))
{
    FFont->SetStyle(FFont->Style() + TFontStyles{fsBold});
    // Replaces the base constructor's enlargement: a font of 12 is 14 by now and still ends at 10.
    FFont->SetSize(10);
}

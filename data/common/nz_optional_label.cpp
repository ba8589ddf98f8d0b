/*
 * Publishes the label properties and manages the font each label owns. Both constructors go
 * through Init, which hooks the font's change event to the label's own notification, so an edit
 * made directly on the font is reported like a property change.
 */
#include "data/common/nz_optional_label.h"

using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TNZBasicOptionalLabel::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZBasicOptionalLabel>("TNZBasicOptionalLabel")
            .Property("Font", &TNZBasicOptionalLabel::Font, &TNZBasicOptionalLabel::SetFont)
            .Property("Visible", &TNZBasicOptionalLabel::Visible, &TNZBasicOptionalLabel::SetVisible)
            .Default(true)
            .Build();
    return info;
}

const TClassInfo& TNZOptionalLabel::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZOptionalLabel>("TNZOptionalLabel")
                                        .Property("Text", &TNZOptionalLabel::Text, &TNZOptionalLabel::SetText)
                                        .Build();
    return info;
}

TNZBasicOptionalLabel::TNZBasicOptionalLabel() : TRQPersistentNotify() { Init(); }

TNZBasicOptionalLabel::TNZBasicOptionalLabel(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock,
                                             platform::TNotifyEvent AOnChange)
    : TRQPersistentNotify(AOwnerProperty, ALock, std::move(AOnChange))
{
    Init();
}

void TNZBasicOptionalLabel::Init()
{
    FFont = new platform::TFont;
    FFont->SetName("Arial");
    FFont->SetColor(0xFFFFFF);
    FFont->SetSize(8);
    // Hooked up last, so that setting the initial name, colour and size notifies nobody. The
    // handler captures this, so the font must not outlive the label.
    FFont->OnChange = [this](platform::TObject*) { PropertyChanged(); };
}

TNZBasicOptionalLabel::~TNZBasicOptionalLabel() { platform::Free(FFont); }

void TNZBasicOptionalLabel::SetFont(platform::TFont* Value)
{
    // FFont keeps its identity and its OnChange hook; the notification follows even when Value
    // equals the current font.
    FFont->Assign(Value);
    PropertyChanged();
}

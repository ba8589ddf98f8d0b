#pragma once
// Label property objects of the display: a font and a Visible flag, and for
// TNZOptionalLabel a text. They share their owner's lock; any change,
// including one made to the font object itself, fires OnChange.

#include <string>

#include "framework/components/rq_persistent.h"
#include "platform/graphics/font.h"

class TNZBasicOptionalLabel : public TRQPersistentNotify {
    PLATFORM_CLASS(TNZBasicOptionalLabel, TRQPersistentNotify)
public:
    TNZBasicOptionalLabel();
    TNZBasicOptionalLabel(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock,
                          platform::TNotifyEvent AOnChange = {});
    ~TNZBasicOptionalLabel() override;

    platform::TFont* Font() const { return FFont; }
    // Copies Value into the own font, then notifies.
    void SetFont(platform::TFont* Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FLock->Setter(FVisible, Value); }

protected:
    platform::TFont* FFont = nullptr; // owned
    bool FVisible = true;

private:
    void Init();
};

class TNZOptionalLabel : public TNZBasicOptionalLabel {
    PLATFORM_CLASS(TNZOptionalLabel, TNZBasicOptionalLabel)
public:
    using TNZBasicOptionalLabel::TNZBasicOptionalLabel;

    std::string Text() const { return FText; }
    void SetText(const std::string& Value) { FLock->Setter(FText, Value); }

protected:
    std::string FText;
};

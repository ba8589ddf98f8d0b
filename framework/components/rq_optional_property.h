#pragma once
// Property objects with an optional part: TRQOptionalVisibilityProperty
// publishes Visible (True after construction, so only False is stored);
// TRQOptionalPenProperty adds a Pen of its own whose changes fire the owner's
// change event.

#include "framework/components/rq_persistent.h"
#include "platform/graphics/pen.h"

class TRQOptionalVisibilityProperty : public TRQPersistentNotify {
    PLATFORM_CLASS(TRQOptionalVisibilityProperty, TRQPersistentNotify)
public:
    TRQOptionalVisibilityProperty() = default;
    TRQOptionalVisibilityProperty(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock,
                                  platform::TNotifyEvent AOnChange = {})
        : TRQPersistentNotify(AOwnerProperty, ALock, std::move(AOnChange))
    {}
    explicit TRQOptionalVisibilityProperty(TRQPersistent* AOwner, platform::TNotifyEvent AOnChange = {})
        : TRQPersistentNotify(AOwner, std::move(AOnChange))
    {}

    bool Visible() const { return FVisible; }
    // Under the write lock; a change fires OnChange.
    void SetVisible(bool Value);

protected:
    bool FVisible = true;
};

class TRQOptionalPenProperty : public TRQOptionalVisibilityProperty {
    PLATFORM_CLASS(TRQOptionalPenProperty, TRQOptionalVisibilityProperty)
public:
    TRQOptionalPenProperty() = default;
    // The pen's change event is AOnChange.
    TRQOptionalPenProperty(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock,
                           platform::TNotifyEvent AOnChange);
    ~TRQOptionalPenProperty() override;

    platform::TPen* Pen() const { return FPen; }
    // Copies Value's settings into the own pen (whose change event fires).
    void SetPen(platform::TPen* Value);

protected:
    platform::TPen* FPen = nullptr; // owned
};

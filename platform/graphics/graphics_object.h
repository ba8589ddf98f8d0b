#pragma once
// TGraphicsObject: the common base of pen, brush and font: a persistent
// setting that fires OnChange whenever one of its values changes, so the
// canvas or the owner holding it can follow.

#include "platform/classes/method.h"
#include "platform/classes/persistent.h"

namespace platform {

class TGraphicsObject : public TPersistent {
    PLATFORM_CLASS(TGraphicsObject, TPersistent)
public:
    TNotifyEvent OnChange;

protected:
    void Changed()
    {
        if (OnChange) OnChange(this);
    }
    // Stores Value and fires OnChange when it differs from Field.
    template <class T>
    void Update(T& Field, const T& Value)
    {
        if (Field == Value) return;
        Field = Value;
        Changed();
    }
};

} // namespace platform

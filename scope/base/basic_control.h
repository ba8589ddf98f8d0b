#pragma once
// ICXBasicControl: what a display offers to code that only knows it as a
// control: re-layout, repaint, focus, its lock and the control itself.

#include "framework/components/rq_lock.h"
#include "platform/base/guid.h"

namespace platform {
class TComponent;
}

class ICXBasicControl {
public:
    static constexpr platform::Guid IID{0xEB658139, 0x1734, 0x40DC, {0xB7, 0x38, 0xD2, 0x02, 0x59, 0xD0, 0x66, 0xCC}};
    virtual ~ICXBasicControl() = default;
    virtual void RecalcLayout() = 0;
    virtual void InvalidateControl() = 0;
    virtual void Invalidate() = 0;
    virtual void InvalidateItems() = 0;
    virtual bool IsControlFocused() = 0;
    virtual platform::Ref<IRQLock> GetLock() = 0;
    virtual platform::TComponent* GetControl() = 0;
};

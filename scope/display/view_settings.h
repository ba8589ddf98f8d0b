#pragma once
// The display's small settings objects: the base of every settings object
// owned by the display (sharing its lock), a view's background and a view's
// size across its alignment.

#include <cstdint>

#include "framework/components/rq_persistent.h"
#include "platform/graphics/colors.h"

class INZDisplayHost;
class INZDisplaySurface;

class TNZDisplayPersistent : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayPersistent, TRQPersistent)
public:
    explicit TNZDisplayPersistent(INZDisplayHost* AOwner);
    INZDisplayHost* Display() const { return FOwner; }
    // The display as settings of the layers below it reach it.
    INZDisplaySurface* Surface() const { return FSurface; }

protected:
    INZDisplayHost* FOwner;
    INZDisplaySurface* FSurface;
};

class TNZDisplayViewBackground : public TNZDisplayPersistent {
    PLATFORM_CLASS(TNZDisplayViewBackground, TNZDisplayPersistent)
public:
    using TNZDisplayPersistent::TNZDisplayPersistent;

    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor Value);
    bool UseControlColor() const { return FUseControlColor; }
    void SetUseControlColor(bool Value);

private:
    platform::TColor FColor = 0;
    bool FUseControlColor = true;
};

class TNZDisplayViewSize : public TNZDisplayPersistent {
    PLATFORM_CLASS(TNZDisplayViewSize, TNZDisplayPersistent)
public:
    using TNZDisplayPersistent::TNZDisplayPersistent;

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    std::uint32_t Size() const { return FSize; }
    void SetSize(std::uint32_t Value);

private:
    bool FAutoSize = true;
    std::uint32_t FSize = 100;
};

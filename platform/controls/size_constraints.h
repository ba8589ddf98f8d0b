/*
 * Holds the limits and computes clamped sizes from them. The setters share one path that stores a
 * value and then raises OnChange; clamping changes nothing here, so whoever owns the bounds has to
 * apply the result.
 */
#pragma once
// TSizeConstraints: the smallest and largest width and height a control
// accepts (0: no limit); the control clamps its bounds to them.

#include "platform/classes/method.h"
#include "platform/classes/persistent.h"

namespace platform {

class TSizeConstraints : public TPersistent {
    PLATFORM_CLASS(TSizeConstraints, TPersistent)
public:
    TSizeConstraints() = default;

    int MaxHeight() const { return FMaxHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MinHeight() const { return FMinHeight; }
    int MinWidth() const { return FMinWidth; }
    void SetMaxHeight(int Value) { Set(FMaxHeight, Value); }
    void SetMaxWidth(int Value) { Set(FMaxWidth, Value); }
    void SetMinHeight(int Value) { Set(FMinHeight, Value); }
    void SetMinWidth(int Value) { Set(FMinWidth, Value); }

    int ClampWidth(int Width) const { return Clamp(Width, FMinWidth, FMaxWidth); }
    int ClampHeight(int Height) const { return Clamp(Height, FMinHeight, FMaxHeight); }

    void Assign(TPersistent* Source) override;

    // Raised after the new limits are stored, so the handler can clamp with them at once.
    TNotifyEvent OnChange;

private:
    void Set(int& Field, int Value);
    // A Min or Max of 0 leaves that side open.
    static int Clamp(int Value, int Min, int Max);
    int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

} // namespace platform

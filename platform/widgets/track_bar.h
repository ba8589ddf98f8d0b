#pragma once
// TTrackBar and TProgressBar: the class library's track bar and progress
// bar as form controls. Both keep their range and position themselves, so a
// form read without a widget application still has them; with one, a
// slider or a bar shows them.
//
// TTrackBar's OnChange fires whenever Position changes, by code or by the
// user; reading a description stores Position before OnChange, so reading
// fires nothing. A vertical track bar has its Min at the top. Orientation
// and TickMarks are plain values: the slider takes them when the track bar
// is loaded and whenever its range or position changes.

#include <cstdint>

#include "platform/classes/method.h"
#include "platform/classes/typinfo.h"
#include "platform/widgets/widget_control.h"

namespace platform {

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

} // namespace platform

PLATFORM_ENUM(platform::TTrackBarOrientation, "trHorizontal", "trVertical")
PLATFORM_ENUM(platform::TTickMark, "tmBottomRight", "tmTopLeft", "tmBoth")

namespace platform {

// The range and position both keep; each class sets them its own way.
class TRangeControl : public TWidgetControl {
    PLATFORM_CLASS(TRangeControl, TWidgetControl)
public:
    using TWidgetControl::TWidgetControl;
    std::int32_t Min() const { return FMin; }
    virtual void SetMin(std::int32_t Value) = 0;
    std::int32_t Max() const { return FMax; }
    virtual void SetMax(std::int32_t Value) = 0;
    std::int32_t Position() const { return FPosition; }
    // Limited to Min .. Max.
    virtual void SetPosition(std::int32_t Value) = 0;

protected:
    std::int32_t FMin = 0, FMax = 10, FPosition = 0;
};

class TTrackBar : public TRangeControl {
    PLATFORM_CLASS(TTrackBar, TRangeControl)
public:
    explicit TTrackBar(TComponent* AOwner);
    // A new bound moves the other one when they would cross.
    void SetMin(std::int32_t Value) override;
    void SetMax(std::int32_t Value) override;
    // OnChange when the value changes.
    void SetPosition(std::int32_t Value) override;
    TTrackBarOrientation Orientation = trHorizontal;
    TTickMark TickMarks = tmBottomRight;
    TNotifyEvent OnChange;

protected:
    void Loaded() override;

private:
    void Update();
    bool FUpdating = false;
};

class TProgressBar : public TRangeControl {
    PLATFORM_CLASS(TProgressBar, TRangeControl)
public:
    explicit TProgressBar(TComponent* AOwner);
    // The position is limited again whenever the range changes.
    void SetMin(std::int32_t Value) override;
    void SetMax(std::int32_t Value) override;
    void SetPosition(std::int32_t Value) override;

private:
    void Update();
};

} // namespace platform

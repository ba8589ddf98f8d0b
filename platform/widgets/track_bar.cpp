/*
 * Keeps a range and position in the controls and mirrors them to a Qt slider or progress bar when
 * there is one. Setters correct the stored numbers first, then Update pushes them to the widget,
 * so the fields and not the widget hold the truth. In the track bar the slider's moves come back
 * through SetPosition, and FUpdating stops Update's own changes from doing the same.
 */
#include "platform/widgets/track_bar.h"

#include <algorithm>

#include <QProgressBar>
#include <QSlider>

namespace platform {

const TClassInfo& TRangeControl::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRangeControl>("TRangeControl").Build();
    return info;
}

// ---- track bar ----------------------------------------------------------------------

const TClassInfo& TTrackBar::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TTrackBar>("TTrackBar")
                                        .Property("Max", &TTrackBar::Max, &TTrackBar::SetMax)
                                        .Default(std::int32_t{10})
                                        .Property("Min", &TTrackBar::Min, &TTrackBar::SetMin)
                                        .Default(std::int32_t{0})
                                        .Property("Orientation", &TTrackBar::Orientation, &TTrackBar::Orientation)
                                        .Default(trHorizontal)
                                        .Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition)
                                        .Default(std::int32_t{0})
                                        .Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::TickMarks)
                                        .Default(tmBottomRight)
                                        .Property("OnChange", &TTrackBar::OnChange, &TTrackBar::OnChange)
                                        .Build();
    return info;
}

TTrackBar::TTrackBar(TComponent* AOwner) : TRangeControl(AOwner, WidgetsAvailable() ? new QSlider : nullptr)
{
    // The cast holds because a widget, when present, is the QSlider passed to the base.
    if (auto* slider = static_cast<QSlider*>(Widget())) {
        // The user's moves go through SetPosition, so OnChange fires for them too.
        QObject::connect(slider, &QSlider::valueChanged, slider, [this](int Value) {
            if (!FUpdating) SetPosition(Value);
        });
    }
    // Gives the slider the control's 0 to 10 range before anything is set.
    Update();
}

void TTrackBar::SetMin(std::int32_t Value)
{
    FMin = Value;
    // With 0 to 10 and position 3, a Min of 20 also lifts Max to 20; the position then becomes 20
    // and OnChange fires once.
    if (FMax < FMin) FMax = FMin;
    SetPosition(FPosition);
    // SetPosition returns early when the position still fits, so the new range needs its own push
    // to the slider.
    Update();
}

void TTrackBar::SetMax(std::int32_t Value)
{
    FMax = Value;
    if (FMin > FMax) FMin = FMax;
    SetPosition(FPosition);
    Update();
}

void TTrackBar::SetPosition(std::int32_t Value)
{
    // The setters keep FMin <= FMax, which std::clamp requires.
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Update();
    // Fired last, when field and slider agree and FUpdating is off again, so a handler can set
    // Position itself.
    if (OnChange) OnChange(this);
}

void TTrackBar::Loaded()
{
    TWidgetControl::Loaded();
    Update();
}

void TTrackBar::Update()
{
    auto* slider = static_cast<QSlider*>(Widget());
    if (!slider) return;
    // setRange and setValue may emit valueChanged; the flag makes the connected lambda ignore
    // those echoes.
    FUpdating = true;
    slider->setOrientation(Orientation == trVertical ? Qt::Vertical : Qt::Horizontal);
    // The class library's vertical track bar has its minimum at the top.
    slider->setInvertedAppearance(Orientation == trVertical);
    // Keys and wheel follow the flipped picture: page up moves towards the minimum, which is at
    // the top.
    slider->setInvertedControls(Orientation == trVertical);
    // Qt gives TicksAbove and TicksLeft one value, and TicksBelow and TicksRight another, so this
    // choice serves a vertical slider too.
    slider->setTickPosition(TickMarks == tmBoth      ? QSlider::TicksBothSides
                            : TickMarks == tmTopLeft ? QSlider::TicksAbove
                                                     : QSlider::TicksBelow);
    slider->setRange(FMin, FMax);
    slider->setValue(FPosition);
    FUpdating = false;
}

// ---- progress bar -------------------------------------------------------------------

const TClassInfo& TProgressBar::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TProgressBar>("TProgressBar")
                                        .Property("Max", &TProgressBar::Max, &TProgressBar::SetMax)
                                        .Default(std::int32_t{100})
                                        .Property("Min", &TProgressBar::Min, &TProgressBar::SetMin)
                                        .Default(std::int32_t{0})
                                        .Property("Position", &TProgressBar::Position, &TProgressBar::SetPosition)
                                        .Default(std::int32_t{0})
                                        .Build();
    return info;
}

TProgressBar::TProgressBar(TComponent* AOwner) : TRangeControl(AOwner, WidgetsAvailable() ? new QProgressBar : nullptr)
{
    // Replaces the base's 10 with the default declared for Max, before Update gives the bar its
    // range.
    FMax = 100;
    if (auto* bar = static_cast<QProgressBar*>(Widget())) bar->setTextVisible(false);
    Update();
}

void TProgressBar::SetMin(std::int32_t Value)
{
    // Max is not moved along, unlike in the track bar. From 0 to 100 at 0, a Min of 200 leaves the
    // position at 100 until Max follows; a Max of 300 then brings it to 200.
    FMin = Value;
    SetPosition(FPosition);
}

void TProgressBar::SetMax(std::int32_t Value)
{
    FMax = Value;
    SetPosition(FPosition);
}

void TProgressBar::SetPosition(std::int32_t Value)
{
    // Like the bar on screen, the position stays inside the range (the
    // maximum wins while a new range is being set and Min is still above it).
    FPosition = std::min(std::max(Value, FMin), FMax);
    Update();
}

void TProgressBar::Update()
{
    auto* bar = static_cast<QProgressBar*>(Widget());
    if (!bar) return;
    // Min may be above Max for a while, so the bar gets an upper end of at least FMin: 200 and 100
    // show as 200 to 200. This also keeps the bounds of std::clamp in order.
    bar->setRange(FMin, std::max(FMin, FMax));
    bar->setValue(std::clamp(FPosition, FMin, std::max(FMin, FMax)));
}

} // namespace platform

#include "app/controls/form_controls.h"

#include <algorithm>

#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

#include "platform/classes/class_registry.h"
#include "platform/graphics/font.h"

namespace kelvane {

using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TControlFont::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TControlFont>("TControlFont")
                                         .Property("Height", &TControlFont::Height, &TControlFont::Height)
                                         .Property("Name", &TControlFont::Name, &TControlFont::Name)
                                         .Build();
    return info;
}

const TClassInfo& TPlacedControl::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TPlacedControl>("TPlacedControl")
                                         .Property("Left", &TPlacedControl::Left, &TPlacedControl::Left)
                                         .Property("Top", &TPlacedControl::Top, &TPlacedControl::Top)
                                         .Property("Width", &TPlacedControl::Width, &TPlacedControl::Width)
                                         .Property("Height", &TPlacedControl::Height, &TPlacedControl::Height)
                                         .Property("Align", &TPlacedControl::Align, &TPlacedControl::Align)
                                         .Default(platform::alNone)
                                         .Property("Font", &TPlacedControl::Font)
                                         .Build();
    return info;
}

QFont TControlFont::ToQFont() const
{
    // The stored values go through the library's font, so the main form's
    // controls get the same face and size as every other form's.
    platform::TFont font;
    font.SetName(Name);
    font.SetHeight(Height);
    if (Bold) font.SetStyle(platform::TFontStyles{platform::fsBold});
    return font.ToQFont();
}

TPlacedControl::TPlacedControl(platform::TComponent* AOwner) : TComponent(AOwner), FFont(new TControlFont) {}

TPlacedControl::~TPlacedControl()
{
    delete FWidget.data();
    delete FFont;
}

void TPlacedControl::Attach(QWidget* AParent, int AClientWidth, int AClientHeight)
{
    // The form's alignment: a bottom-aligned control spans the client width
    // along the bottom edge.
    if (Align == platform::alBottom) {
        Left = 0;
        Width = AClientWidth;
        Top = AClientHeight - Height;
    }
    if (!FWidget) FWidget = MakeWidget(AParent);
    FWidget->setFont(FFont->ToQFont());
    FWidget->setGeometry(Left, Top, Width, Height);
    Update();
    FWidget->show();
}

// ---- label --------------------------------------------------------------------------

const TClassInfo& TLabel::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TLabel>("TLabel")
            .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
            .Default(true)
            .Property("Caption", &TLabel::Caption, &TLabel::SetCaption)
            .Build();
    return info;
}

void TLabel::SetCaption(const std::string& Value)
{
    FCaption = Value;
    Update();
}

QWidget* TLabel::MakeWidget(QWidget* AParent) { return new QLabel(AParent); }

void TLabel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    Update();
}

void TLabel::Update()
{
    auto* label = qobject_cast<QLabel*>(FWidget.data());
    if (!label) return;
    label->setText(QString::fromStdString(FCaption));
    if (!FAutoSize) return;
    // The stored size was measured in the face the form was laid out with;
    // the face drawn here may be a little wider, so the label takes the size
    // of its text in the drawn face, from its top-left corner.
    const QSize text = label->sizeHint();
    Width = text.width();
    Height = text.height();
    label->setGeometry(Left, Top, Width, Height);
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

void TTrackBar::SetMin(std::int32_t Value)
{
    FMin = Value;
    if (FMax < FMin) FMax = FMin;
    SetPosition(FPosition);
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
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Update();
    if (OnChange) OnChange(this);
}

QWidget* TTrackBar::MakeWidget(QWidget* AParent)
{
    auto* slider = new QSlider(AParent);
    // The user's moves go through SetPosition, so OnChange fires for them too.
    QObject::connect(slider, &QSlider::valueChanged, slider, [this](int Value) {
        if (!FUpdating) SetPosition(Value);
    });
    return slider;
}

void TTrackBar::Update()
{
    auto* slider = qobject_cast<QSlider*>(FWidget.data());
    if (!slider) return;
    FUpdating = true;
    slider->setOrientation(Orientation == trVertical ? Qt::Vertical : Qt::Horizontal);
    // The class library's vertical track bar has its minimum at the top.
    slider->setInvertedAppearance(Orientation == trVertical);
    slider->setInvertedControls(Orientation == trVertical);
    slider->setTickPosition(TickMarks == tmBoth ? QSlider::TicksBothSides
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

void TProgressBar::SetMin(std::int32_t Value)
{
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

QWidget* TProgressBar::MakeWidget(QWidget* AParent)
{
    auto* bar = new QProgressBar(AParent);
    bar->setTextVisible(false);
    return bar;
}

void TProgressBar::Update()
{
    auto* bar = qobject_cast<QProgressBar*>(FWidget.data());
    if (!bar) return;
    bar->setRange(FMin, std::max(FMin, FMax));
    bar->setValue(std::clamp(FPosition, FMin, std::max(FMin, FMax)));
}

void RegisterFormControls() { platform::RegisterClasses<TLabel, TTrackBar, TProgressBar>(); }

} // namespace kelvane

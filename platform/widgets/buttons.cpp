/*
 * Wraps Qt push buttons and check boxes as controls of the class library. Captions and the check
 * state live in the Qt widget, while the default, cancel and modal-result settings sit in fields.
 * Qt's signals lead to OnClick, directly for a check box and by way of Click for a push button, so
 * a click in code and one by the user take the same path.
 */
#include "platform/widgets/buttons.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QIcon>
#include <QPushButton>

#include "platform/widgets/form.h"

namespace platform {

namespace {

// The stored layouts were made for a 13-pixel check mark 4 pixels from its
// caption; check boxes keep those metrics, whatever the style's own are.
class CheckBoxStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
    {
        switch (Metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return 13;
        case PM_CheckBoxLabelSpacing: return 4;
        default: return QProxyStyle::pixelMetric(Metric, Option, Widget);
        }
    }
};

QStyle* CheckBoxStyleOf()
{
    // Turns null when the style is destroyed along with its application, so a later call makes a
    // new one instead of returning a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        // A proxy style takes ownership of its base, so it gets a fresh instance of the
        // application's style, not the one the application is using.
        style = new CheckBoxStyle(QStyleFactory::create(QApplication::style()->name()));
        // setStyle does not take ownership and the check boxes share this style, so the
        // application owns it.
        style->setParent(QApplication::instance());
    }
    return style;
}

} // namespace

const TClassInfo& TButton::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TButton>("TButton").Build();
    return info;
}

TButton::TButton(TComponent* AOwner) : TWidgetControl(AOwner, new QPushButton)
{
    // This cast, like the later ones in the class, relies on the constructor having passed a
    // QPushButton to the base.
    auto* button = static_cast<QPushButton*>(Widget());
    // Enter and Escape are the form's business, not Qt's.
    button->setAutoDefault(false);
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
}

std::string TButton::Caption() const { return static_cast<QPushButton*>(Widget())->text().toStdString(); }

void TButton::SetCaption(const std::string& Value)
{
    static_cast<QPushButton*>(Widget())->setText(QString::fromStdString(Value));
}

void TButton::SetDefault(bool Value)
{
    FDefault = Value;
    static_cast<QPushButton*>(Widget())->setDefault(Value);
}

void TButton::Click()
{
    // The form gets its result before OnClick runs. Without a parent form that step is skipped and
    // OnClick still fires.
    if (FModalResult != mrNone)
        if (TForm* form = TForm::ParentForm(this)) form->SetModalResult(FModalResult);
    if (OnClick) OnClick(this);
}

const TClassInfo& TBitBtn::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TBitBtn>("TBitBtn").Build();
    return info;
}

void TBitBtn::SetGlyph(TButtonGlyph Value)
{
    FGlyph = Value;
    auto* button = static_cast<QPushButton*>(Widget());
    // For bgNone the pixmap is null and the icon empty, which removes an earlier picture.
    button->setIcon(QIcon(ButtonGlyphPicture(Value)));
    button->setIconSize(QSize(ButtonGlyphSize, ButtonGlyphSize));
}

const TClassInfo& TCheckBox::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TCheckBox>("TCheckBox").Build();
    return info;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWidgetControl(AOwner, new QCheckBox)
{
    auto* box = static_cast<QCheckBox*>(Widget());
    box->setStyle(CheckBoxStyleOf());
    QObject::connect(box, &QCheckBox::toggled, box, [this] {
        if (OnClick) OnClick(this);
    });
}

std::string TCheckBox::Caption() const { return static_cast<QCheckBox*>(Widget())->text().toStdString(); }

void TCheckBox::SetCaption(const std::string& Value)
{
    static_cast<QCheckBox*>(Widget())->setText(QString::fromStdString(Value));
    AdjustSize();
}

void TCheckBox::AdjustSize()
{
    // The size hint is measured with CheckBoxStyle, so it counts the 13-pixel mark and the 4-pixel
    // gap.
    if (AutoSize()) SetBounds(Left(), Top(), Widget()->sizeHint().width(), Height());
}

bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }

// Qt emits toggled on a real change, so setting the present value does not fire OnClick.
void TCheckBox::SetChecked(bool Value) { static_cast<QCheckBox*>(Widget())->setChecked(Value); }

} // namespace platform

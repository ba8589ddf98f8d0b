#include "platform/widgets/buttons.h"

#include <QCheckBox>
#include <QPushButton>

#include "platform/widgets/form.h"

namespace platform {

const TClassInfo& TButton::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TButton>("TButton").Build();
    return info;
}

TButton::TButton(TComponent* AOwner) : TWidgetControl(AOwner, new QPushButton)
{
    auto* button = static_cast<QPushButton*>(Widget());
    // Enter and Escape are the form's business, not Qt's.
    button->setAutoDefault(false);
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
    if (FModalResult != mrNone)
        if (TForm* form = TForm::ParentForm(this)) form->SetModalResult(FModalResult);
    if (OnClick) OnClick(this);
}

const TClassInfo& TBitBtn::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TBitBtn>("TBitBtn").Build();
    return info;
}

const TClassInfo& TCheckBox::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TCheckBox>("TCheckBox").Build();
    return info;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWidgetControl(AOwner, new QCheckBox)
{
    auto* box = static_cast<QCheckBox*>(Widget());
    QObject::connect(box, &QCheckBox::toggled, box, [this] {
        if (OnClick) OnClick(this);
    });
}

std::string TCheckBox::Caption() const { return static_cast<QCheckBox*>(Widget())->text().toStdString(); }

void TCheckBox::SetCaption(const std::string& Value)
{
    static_cast<QCheckBox*>(Widget())->setText(QString::fromStdString(Value));
}

bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }

void TCheckBox::SetChecked(bool Value) { static_cast<QCheckBox*>(Widget())->setChecked(Value); }

} // namespace platform

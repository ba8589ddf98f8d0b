#include "platform/widgets/widget_control.h"

#include <algorithm>

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "platform/widgets/form.h"

namespace platform {

// Reports the widget's resizes and focus changes to its control.
class TWidgetControl::Watcher : public QObject {
public:
    explicit Watcher(TWidgetControl* Control) : FControl(Control) {}

    bool eventFilter(QObject* Object, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::Resize: FControl->Resized(); break;
        case QEvent::FocusIn: FControl->DoEnter(); break;
        case QEvent::FocusOut: FControl->DoExit(); break;
        case QEvent::Show: FControl->Showing(); break;
        case QEvent::FontChange: FControl->FontChanged(); break;
        default: break;
        }
        return QObject::eventFilter(Object, Event);
    }

private:
    TWidgetControl* FControl;
};

const TClassInfo& TWidgetControl::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TWidgetControl>("TWidgetControl").Build();
    return info;
}

TWidgetControl::TWidgetControl(TComponent* AOwner, QWidget* AWidget)
    : TComponent(AOwner), FWidget(AWidget ? AWidget : new QWidget)
{
    FWatcher = new Watcher(this);
    FWidget->installEventFilter(FWatcher);
}

TWidgetControl::~TWidgetControl()
{
    // Owned controls go first, while the widgets they live in still exist.
    DestroyComponents();
    for (TWidgetControl* child : FControls) child->FParent = nullptr;
    if (TForm* form = TForm::ParentForm(this); form && form->ActiveControl() == this) form->SetActiveControl(nullptr);
    if (FParent) std::erase(FParent->FControls, this);
    if (FWidget) {
        FWidget->removeEventFilter(FWatcher);
        delete FWidget.data();
    }
    delete FWatcher;
}

void TWidgetControl::SetParent(TWidgetControl* AParent)
{
    if (AParent == FParent) return;
    if (FParent) std::erase(FParent->FControls, this);
    FParent = AParent;
    if (!FWidget) return;
    const QRect geometry = FWidget->geometry();
    FWidget->setParent(AParent ? AParent->Widget() : nullptr);
    FWidget->setGeometry(geometry);
    if (AParent) {
        AParent->FControls.push_back(this);
        FWidget->setVisible(FVisible);
        AParent->Realign();
    }
}

int TWidgetControl::Left() const { return FWidget ? FWidget->x() : 0; }
int TWidgetControl::Top() const { return FWidget ? FWidget->y() : 0; }
int TWidgetControl::Width() const { return FWidget ? FWidget->width() : 0; }
int TWidgetControl::Height() const { return FWidget ? FWidget->height() : 0; }

void TWidgetControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (!FWidget) return;
    FWidget->setGeometry(ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0));
    Realign();
    if (FParent && FAlign != alNone) FParent->Realign();
}

TRect TWidgetControl::ClientRect() const { return {0, 0, Width(), Height()}; }

TPoint TWidgetControl::ClientToScreen(const TPoint& P) const
{
    if (!FWidget) return P;
    const QPoint global = FWidget->mapToGlobal(QPoint(P.X, P.Y));
    return {global.x(), global.y()};
}

void TWidgetControl::SetAlign(TAlign Value)
{
    FAlign = Value;
    if (FParent) FParent->Realign();
}

void TWidgetControl::Realign()
{
    TRect area = ClientRect();
    const auto place = [](TWidgetControl* child, int l, int t, int w, int h) {
        if (child->FWidget) child->FWidget->setGeometry(l, t, std::max(w, 0), std::max(h, 0));
        child->Realign();
    };
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TWidgetControl* child : FControls) {
            if (child->FAlign != pass || !child->FVisible) continue;
            switch (pass) {
            case alTop:
                place(child, area.Left, area.Top, area.Width(), child->Height());
                area.Top += child->Height();
                break;
            case alBottom:
                place(child, area.Left, area.Bottom - child->Height(), area.Width(), child->Height());
                area.Bottom -= child->Height();
                break;
            case alLeft:
                place(child, area.Left, area.Top, child->Width(), area.Height());
                area.Left += child->Width();
                break;
            case alRight:
                place(child, area.Right - child->Width(), area.Top, child->Width(), area.Height());
                area.Right -= child->Width();
                break;
            default: place(child, area.Left, area.Top, area.Width(), area.Height()); break;
            }
        }
    }
}

void TWidgetControl::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    AdjustSize();
}

void TWidgetControl::AdjustSize()
{
    if (!FAutoSize || !FWidget) return;
    const QSize size = FWidget->sizeHint();
    SetBounds(Left(), Top(), size.width(), size.height());
}

void TWidgetControl::SetEnabled(bool Value)
{
    FEnabled = Value;
    if (FWidget) FWidget->setEnabled(Value);
}

void TWidgetControl::SetVisible(bool Value)
{
    FVisible = Value;
    // A control without a parent is a window: it is only shown on purpose.
    if (FWidget && (FWidget->parentWidget() || !Value)) FWidget->setVisible(Value);
    if (FParent) FParent->Realign();
}

void TWidgetControl::SetFocus()
{
    if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
}

void TWidgetControl::DoEnter()
{
    if (TForm* form = TForm::ParentForm(this)) form->SetActiveControl(this);
    if (OnEnter) OnEnter(this);
}

void TWidgetControl::DoExit()
{
    if (OnExit) OnExit(this);
}

const TClassInfo& TPanel::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TPanel>("TPanel").Build();
    return info;
}

TPanel::TPanel(TComponent* AOwner) : TWidgetControl(AOwner, new QGroupBox) {}

std::string TPanel::Caption() const
{
    return static_cast<QGroupBox*>(Widget())->title().toStdString();
}

void TPanel::SetCaption(const std::string& Value)
{
    static_cast<QGroupBox*>(Widget())->setTitle(QString::fromStdString(Value));
    Realign();
}

TRect TPanel::ClientRect() const
{
    auto* box = static_cast<QGroupBox*>(Widget());
    if (!box || box->title().isEmpty()) return TWidgetControl::ClientRect();
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.rect = QRect(0, 0, Width(), Height());
    const QRect inside = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
    return {inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1};
}

const TClassInfo& TLabel::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TLabel>("TLabel").Build();
    return info;
}

TLabel::TLabel(TComponent* AOwner) : TWidgetControl(AOwner, new QLabel) { SetAutoSize(true); }

std::string TLabel::Caption() const
{
    return static_cast<QLabel*>(Widget())->text().toStdString();
}

void TLabel::SetCaption(const std::string& Value)
{
    static_cast<QLabel*>(Widget())->setText(QString::fromStdString(Value));
    AdjustSize();
}



void TLabel::SetFocusControl(TWidgetControl* Value)
{
    FFocusControl = Value;
    static_cast<QLabel*>(Widget())->setBuddy(Value ? Value->Widget() : nullptr);
    // With a focus control the '&' marks a mnemonic instead of being shown.
    AdjustSize();
}

} // namespace platform

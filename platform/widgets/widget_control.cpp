/*
 * Binds controls to native Qt widgets: setters push state down to the widget, and an event filter
 * brings resizes, moves, focus, showing, context menus and font changes back up. A font change
 * makes the full loop: FFont's handler sets the widget's font, Qt reports it, and FontChanged
 * refits the control. The constructor adopts the widget before watching it, and the destructor
 * frees owned controls before the watching ends. TPanel and TLabel add captions that affect the
 * client area or the size.
 */
#include "platform/widgets/widget_control.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "platform/widgets/form.h"

namespace platform {

// Reports the widget's resizes, moves and focus changes to its control.
class TWidgetControl::Watcher : public QObject {
public:
    explicit Watcher(TWidgetControl* Control) : FControl(Control) {}

    bool eventFilter(QObject* Object, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
            // Either event reports the whole rectangle, so the control need not combine a move
            // with a resize.
            if (QWidget* w = FControl->Widget()) FControl->WindowBoundsChanged(w->x(), w->y(), w->width(), w->height());
            break;
        case QEvent::FocusIn: FControl->DispatchFocus(true); break;
        case QEvent::FocusOut: FControl->DispatchFocus(false); break;
        case QEvent::Show: FControl->Showing(); break;
        case QEvent::ContextMenu:
            // Taken by the control's handler or menu, the widget's own menu
            // stays shut; otherwise the widget has it, and what it leaves
            // goes on to the parent widget.
            if (!ContextPopup(static_cast<QContextMenuEvent*>(Event))) break;
            Event->accept();
            return true;
        case QEvent::FontChange:
            // The widget takes the new font first (a label measures its
            // caption anew), then the control fits itself to it.
            Object->event(Event);
            // Returning true afterwards keeps Qt from delivering the same event to the widget
            // again.
            FControl->FontChanged();
            return true;
        default: break;
        }
        return QObject::eventFilter(Object, Event);
    }

private:
    bool ContextPopup(const QContextMenuEvent* Event)
    {
        std::optional<TPoint> at;
        // A menu asked for by keyboard has no mouse point, so the position stays empty.
        if (Event->reason() != QContextMenuEvent::Keyboard) at = TPoint{Event->globalPos().x(), Event->globalPos().y()};
        return FControl->DispatchContextPopup(at, false);
    }
    TWidgetControl* FControl;
};

const TClassInfo& TWidgetControl::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TWidgetControl>("TWidgetControl")
                                        .Property("Align", &TWidgetControl::Align, &TWidgetControl::SetAlign)
                                        .Default(alNone)
                                        .Property("Font", &TWidgetControl::Font)
                                        .Build();
    return info;
}

// A plain QCoreApplication or QGuiApplication does not count, nor does having no application: the
// cast gives null for them.
bool TWidgetControl::WidgetsAvailable() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

TWidgetControl::TWidgetControl(TComponent* AOwner, QWidget* AWidget) : TWinControl(AOwner)
{
    if (!AWidget && WidgetsAvailable()) AWidget = new QWidget;
    // Set before the early return below, so a control without a widget also drops ParentFont when
    // its font changes.
    FFont.OnChange = [this](TObject*) {
        FParentFont = false;
        if (QWidget* widget = Widget()) widget->setFont(FFont.ToQFont());
    };
    if (!AWidget) return;
    AdoptWindow(AWidget);
    FWatcher = new Watcher(this);
    AWidget->installEventFilter(FWatcher);
}

TWidgetControl::~TWidgetControl()
{
    // Owned controls go first, while the widgets they live in still exist.
    DestroyComponents();
    // Keeps the form from pointing at a control that is being destroyed.
    if (TForm* form = TForm::ParentForm(this); form && form->ActiveControl() == this) form->SetActiveControl(nullptr);
    // The widget may already be gone with its parent. Filtering ends here so that no widget event
    // reaches this class while the base destructor runs.
    if (QWidget* widget = Widget(); widget && FWatcher) widget->removeEventFilter(FWatcher);
    delete FWatcher;
    FWatcher = nullptr;
}

void TWidgetControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // A negative size, such as a width of -4, becomes 0 before the base stores it.
    TWinControl::SetBounds(ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0));
}

void TWidgetControl::VisibleChanged()
{
    // A control without a parent is a window: it is only shown on purpose.
    if (QWidget* widget = Widget(); widget && (widget->parentWidget() || !Visible())) widget->setVisible(Visible());
}

void TWidgetControl::SetParentFont(bool Value)
{
    // FFont itself is not changed, so turning this off later brings the control's own font back.
    FParentFont = Value;
    // An empty font asks for nothing of its own: the parent's shows through.
    if (QWidget* widget = Widget()) widget->setFont(Value ? QFont() : FFont.ToQFont());
}

void TWidgetControl::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    // Turning AutoSize on fits the control at once; turning it off leaves the present size.
    AdjustSize();
}

void TWidgetControl::AdjustSize()
{
    if (!FAutoSize || !Widget()) return;
    const QSize size = Widget()->sizeHint();
    SetBounds(Left(), Top(), size.width(), size.height());
}

void TWidgetControl::DoEnter()
{
    // The form learns its active control before the base step, so code run from there already sees
    // it.
    if (TForm* form = TForm::ParentForm(this)) form->SetActiveControl(this);
    TWinControl::DoEnter();
}

const TClassInfo& TPanel::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TPanel>("TPanel").Build();
    return info;
}

TPanel::TPanel(TComponent* AOwner) : TWidgetControl(AOwner, new QGroupBox) {}

std::string TPanel::Caption() const { return static_cast<QGroupBox*>(Widget())->title().toStdString(); }

void TPanel::SetCaption(const std::string& Value)
{
    static_cast<QGroupBox*>(Widget())->setTitle(QString::fromStdString(Value));
    // A title appearing or vanishing changes ClientRect, so aligned children must be placed again.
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
    // Uses the control's own bounds in place of the widget rectangle that initFrom filled in.
    option.rect = QRect(0, 0, Width(), Height());
    const QRect inside = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
    // QRect's right and bottom are the last pixels inside, while the result's are one past them:
    // left 3 and width 94 give right() 96, returned as 97.
    return {inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1};
}

const TClassInfo& TLabel::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TLabel>("TLabel")
                                        .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
                                        .Default(true)
                                        .Property("Caption", &TLabel::Caption, &TLabel::SetCaption)
                                        .Build();
    return info;
}

TLabel::TLabel(TComponent* AOwner) : TWidgetControl(AOwner, WidgetsAvailable() ? new QLabel : nullptr)
{
    SetAutoSize(true);
}

void TLabel::SetCaption(const std::string& Value)
{
    FCaption = Value;
    if (auto* label = static_cast<QLabel*>(Widget())) label->setText(QString::fromStdString(Value));
    // Measured after setText, since the size hint comes from the text the widget holds.
    AdjustSize();
}

void TLabel::SetFocusControl(TWidgetControl* Value)
{
    // The buddy changes the measured text: "&Name" takes five characters without one and four with
    // it.
    FFocusControl = Value;
    if (auto* label = static_cast<QLabel*>(Widget())) label->setBuddy(Value ? Value->Widget() : nullptr);
    // With a focus control the '&' marks a mnemonic instead of being shown.
    AdjustSize();
}

} // namespace platform

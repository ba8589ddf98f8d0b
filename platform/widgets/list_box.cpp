/*
 * Wraps a QListWidget and tells the user's changes from the program's. Qt emits the same signals
 * for both, so the methods that change rows, selection or check marks hold a CodeStep, and the
 * handlers of row and check changes stay silent while FFromCode is set. Click and ClickCheck make
 * the change silently and then call the event themselves, so it fires once.
 */
#include "platform/widgets/list_box.h"

#include <QEvent>
#include <QListWidget>

namespace platform {

namespace {

// Sets FFromCode for one step and restores it after.
class CodeStep {
public:
    // Saving the old value, rather than clearing the flag at the end, lets a step nested in
    // another end without unmuting the outer one.
    explicit CodeStep(bool& Flag) : FFlag(Flag), FSaved(Flag) { FFlag = true; }
    ~CodeStep() { FFlag = FSaved; }

private:
    bool& FFlag;
    bool FSaved;
};

} // namespace

const TClassInfo& TListBox::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TListBox>("TListBox").Build();
    return info;
}

// Reports a released mouse button over the rows.
class TListBox::MouseWatch : public QObject {
public:
    explicit MouseWatch(TListBox* Box) : FBox(Box) {}

    bool eventFilter(QObject* Object, QEvent* Event) override
    {
        // A filter runs before the widget it watches, so OnMouseUp comes before the list's own
        // handling of the release.
        if (Event->type() == QEvent::MouseButtonRelease && FBox->OnMouseUp) FBox->OnMouseUp(FBox);
        return QObject::eventFilter(Object, Event);
    }

private:
    TListBox* FBox;
};

TListBox::TListBox(TComponent* AOwner) : TWidgetControl(AOwner, new QListWidget)
{
    QObject::connect(List(), &QListWidget::currentRowChanged, List(), [this] {
        if (!FFromCode && OnClick) OnClick(this);
    });
    QObject::connect(List(), &QListWidget::itemDoubleClicked, List(), [this] {
        if (OnDblClick) OnDblClick(this);
    });
    auto* watch = new MouseWatch(this);
    // The list owns the watch and frees it. The filter sits on the viewport because Qt delivers an
    // item view's mouse events there, not to the list itself.
    watch->setParent(List());
    List()->viewport()->installEventFilter(watch);
}

void TListBox::BeginUpdate() { List()->setUpdatesEnabled(false); }

void TListBox::EndUpdate() { List()->setUpdatesEnabled(true); }

QListWidget* TListBox::List() const { return static_cast<QListWidget*>(Widget()); }

int TListBox::Count() const { return List()->count(); }

void TListBox::Clear()
{
    const CodeStep step(FFromCode);
    List()->clear();
}

int TListBox::Add(const std::string& Text)
{
    const CodeStep step(FFromCode);
    auto* item = new QListWidgetItem(QString::fromStdString(Text));
    // The check state is set before the row joins the list, so it raises no itemChanged; without a
    // state Qt would draw no check box.
    if (Checkable()) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    List()->addItem(item);
    return Count() - 1;
}

void TListBox::Delete(int Index)
{
    const CodeStep step(FFromCode);
    // takeItem hands the row over to the caller, which must free it; for an index outside the list
    // it gives null, and the delete does nothing.
    delete List()->takeItem(Index);
}

std::string TListBox::Strings(int Index) const
{
    QListWidgetItem* item = List()->item(Index);
    return item ? item->text().toStdString() : std::string();
}

void TListBox::SetStrings(int Index, const std::string& Value)
{
    const CodeStep step(FFromCode);
    // setText raises itemChanged, which the check-list box would take for a click on the check
    // mark if the step were not held.
    if (QListWidgetItem* item = List()->item(Index)) item->setText(QString::fromStdString(Value));
}

int TListBox::ItemIndex() const { return List()->currentRow(); }

void TListBox::SetItemIndex(int Value)
{
    const CodeStep step(FFromCode);
    // With 3 rows, 2 selects the last one, while 3 becomes -1 and clears the selection.
    List()->setCurrentRow(Value >= 0 && Value < Count() ? Value : -1);
}

void TListBox::Click(int Index)
{
    // OnClick follows even when the row was already selected, unlike a currentRowChanged signal.
    SetItemIndex(Index);
    if (OnClick) OnClick(this);
}

const TClassInfo& TCheckListBox::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TCheckListBox>("TCheckListBox").Build();
    return info;
}

TCheckListBox::TCheckListBox(TComponent* AOwner) : TListBox(AOwner)
{
    QObject::connect(List(), &QListWidget::itemChanged, List(), [this](QListWidgetItem* Item) {
        if (FFromCode) return;
        {
            // Selects the row first, so OnClickCheck finds it in ItemIndex; the step keeps OnClick
            // from firing too, and ends before the handler runs.
            const CodeStep step(FFromCode);
            List()->setCurrentItem(Item);
        }
        if (OnClickCheck) OnClickCheck(this);
    });
}

bool TCheckListBox::Checked(int Index) const
{
    QListWidgetItem* item = List()->item(Index);
    return item && item->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int Index, bool Value)
{
    const CodeStep step(FFromCode);
    if (QListWidgetItem* item = List()->item(Index)) item->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
}

void TCheckListBox::ClickCheck(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    SetItemIndex(Index);
    SetChecked(Index, !Checked(Index));
    if (OnClickCheck) OnClickCheck(this);
}

} // namespace platform

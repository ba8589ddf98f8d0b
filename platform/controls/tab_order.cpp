// Tab order: each windowed control keeps its windowed children in the order
// Tab visits them. A child joins at the end; moving one shifts the siblings
// in between. Qt's focus chain follows the windows' making, which is the
// joining order, so it is told the list only once the list was reordered.
#include <algorithm>
#include <utility>

#include <QWidget>

#include "platform/controls/win_control.h"

namespace platform {

int TWinControl::TabOrder() const
{
    const TWinControl* parent = TControl::Parent();
    if (!parent || FStoredTabOrder >= 0) return FStoredTabOrder;
    const auto& list = parent->FTabList;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    TWinControl* parent = TControl::Parent();
    if (!parent || ComponentState().Contains(csReading)) {
        FStoredTabOrder = std::max(Value, -1);
        return;
    }
    FStoredTabOrder = -1;
    auto& list = parent->FTabList;
    const auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    const int current = static_cast<int>(it - list.begin());
    const int target = std::clamp(Value, 0, static_cast<int>(list.size()) - 1);
    if (target == current) return;
    list.erase(it);
    list.insert(list.begin() + target, this);
    parent->FTabListReordered = true;
    parent->ApplyTabOrderToWindows();
}

void TWinControl::Loaded()
{
    inherited::Loaded();
    TakeStoredTabOrder();
}

void TWinControl::JoinTabList(TWinControl* AControl)
{
    if (std::find(FTabList.begin(), FTabList.end(), AControl) == FTabList.end()) FTabList.push_back(AControl);
}

// Compared as controls: a child being destroyed is no longer a windowed
// control by the time it leaves its parent.
void TWinControl::LeaveTabList(TControl* AControl)
{
    std::erase_if(FTabList, [AControl](TWinControl* c) { return static_cast<TControl*>(c) == AControl; });
}

void TWinControl::TakeStoredTabOrder()
{
    if (FStoredTabOrder < 0 || !TControl::Parent() || ComponentState().Contains(csReading)) return;
    const int stored = std::exchange(FStoredTabOrder, -1);
    SetTabOrder(stored);
}

void TWinControl::ApplyTabOrderToWindows()
{
    if (!FTabListReordered || !FWindow) return;
    QWidget* previous = nullptr;
    for (TWinControl* child : FTabList) {
        QWidget* window = child->FWindow;
        // Qt leaves widgets that never take the focus out of its chain.
        if (!window || window->parentWidget() != FWindow || window->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, window);
        previous = window;
    }
}

} // namespace platform

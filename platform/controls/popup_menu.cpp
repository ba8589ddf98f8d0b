/*
 * Shows the items as a Qt menu that blocks until it closes, then runs the chosen item's handler.
 */
#include "platform/controls/popup_menu.h"

#include <QApplication>
#include <QMenu>

#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TPopupMenu::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TPopupMenu>("TPopupMenu").Property("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::OnPopup).Build();
    return info;
}

void TPopupMenu::Popup(int X, int Y)
{
    // Runs before the empty check, so the handler can still fill or clear the items.
    if (OnPopup) OnPopup(this);
    if (FItems.empty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QMenu menu;
    for (std::size_t i = 0; i < FItems.size(); ++i)
        menu.addAction(QString::fromStdString(FItems[i].Caption))->setData(static_cast<int>(i));
    // Null when the menu is dismissed; otherwise the action's data is its index in FItems.
    if (QAction* chosen = menu.exec(QPoint(X, Y))) {
        const Item& item = FItems[static_cast<std::size_t>(chosen->data().toInt())];
        if (item.OnClick) item.OnClick(this);
    }
}

} // namespace platform

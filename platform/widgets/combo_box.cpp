/*
 * Wraps a QComboBox, which itself holds the items and the selection. Index changes reach OnChange
 * through Qt's signal, except while SetItems refills the list.
 */
#include "platform/widgets/combo_box.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace platform {

const TClassInfo& TComboBox::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TComboBox>("TComboBox").Build();
    return info;
}

TComboBox::TComboBox(TComponent* AOwner) : TWidgetControl(AOwner, new QComboBox)
{
    auto* box = static_cast<QComboBox*>(Widget());
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [this] {
        if (OnChange) OnChange(this);
    });
}

std::vector<std::string> TComboBox::Items() const
{
    auto* box = static_cast<QComboBox*>(Widget());
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i)
        items.push_back(box->itemText(i).toStdString());
    return items;
}

void TComboBox::SetItems(const std::vector<std::string>& Value)
{
    auto* box = static_cast<QComboBox*>(Widget());
    // Otherwise clear and the first addItem, which Qt selects by itself, could fire OnChange on a
    // half-filled list.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const std::string& item : Value)
        box->addItem(QString::fromStdString(item));
    // Undoes that automatic selection, still without a signal.
    box->setCurrentIndex(-1);
}

int TComboBox::ItemIndex() const { return static_cast<QComboBox*>(Widget())->currentIndex(); }

void TComboBox::SetItemIndex(int Value)
{
    auto* box = static_cast<QComboBox*>(Widget());
    // With three items, 0 to 2 select and 3 becomes -1.
    box->setCurrentIndex(Value >= 0 && Value < box->count() ? Value : -1);
}

} // namespace platform

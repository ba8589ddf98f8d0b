#pragma once
// TComboBox: a drop-down list. Filling it leaves nothing selected; OnChange
// fires whenever the selected index changes, by code or by the user.

#include <string>
#include <vector>

#include "platform/widgets/widget_control.h"

namespace platform {

class TComboBox : public TWidgetControl {
    PLATFORM_CLASS(TComboBox, TWidgetControl)
public:
    explicit TComboBox(TComponent* AOwner);

    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& Value);
    int ItemIndex() const;
    // -1 or an index outside the list selects nothing.
    void SetItemIndex(int Value);

    TNotifyEvent OnChange;
};

} // namespace platform

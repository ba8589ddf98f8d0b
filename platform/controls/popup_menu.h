#pragma once
// TPopupMenu: a context menu a control shows when it is right-clicked. Its
// items are captions with click handlers; Popup shows it at a screen point
// (as a Qt menu when there is a widget application) after OnPopup.

#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/method.h"

namespace platform {

class TPopupMenu : public TComponent {
    PLATFORM_CLASS(TPopupMenu, TComponent)
public:
    explicit TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

    struct Item {
        std::string Caption;
        TNotifyEvent OnClick;
    };
    std::vector<Item>& Items() { return FItems; }

    // The control the menu was last shown for.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
    virtual void Popup(int X, int Y);

    TNotifyEvent OnPopup;

private:
    std::vector<Item> FItems;
    TComponent* FPopupComponent = nullptr;
};

} // namespace platform

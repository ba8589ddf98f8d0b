#pragma once
// The display's settings dialog as the display sees it: made for an owner
// control, opened on a page with an item selected, placed, shown modally and
// freed. The editors register the factory that makes the real dialog; until
// then (and in tests that do not set one) the display opens nothing.

#include <functional>
#include <memory>

#include "platform/classes/component.h"

enum TNZScopePropertiesStartPage {
    spspChannels,
    spspChannelLinks,
    spspMarkerGroups,
    spspZoneGroups,
    spspEllipseGroups,
    spspCursors,
    spspCursorLinks,
    spspXAxes,
    spspYAxes,
};

class INZScopePropertiesForm {
public:
    virtual ~INZScopePropertiesForm() = default;
    virtual int Width() const = 0;
    // Placed by the caller (the class library's poDesigned position).
    virtual void SetDesignedPosition(int Left, int Top) = 0;
    virtual int ShowModal() = 0;
};

using TNZScopePropertiesFormFactory = std::function<std::unique_ptr<INZScopePropertiesForm>(
    platform::TComponent* AOwner, TNZScopePropertiesStartPage APage, int AItemIndex)>;

// The factory in use; empty: no dialog.
void SetScopePropertiesFormFactory(TNZScopePropertiesFormFactory Factory);
std::unique_ptr<INZScopePropertiesForm> CreateScopePropertiesForm(platform::TComponent* AOwner,
                                                                  TNZScopePropertiesStartPage APage, int AItemIndex);

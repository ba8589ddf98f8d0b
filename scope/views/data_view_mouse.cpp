#include "scope/views/data_view_mouse.h"

#include "platform/classes/typinfo.h"
#include "scope/core/data_chart.h"
#include "scope/elements/display_collection_item.h"

using namespace platform;

const TClassInfo& TNZScopeDataViewMouse::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeDataViewMouse>("TNZScopeDataViewMouse").Build();
    return info;
}

TNZScopeDataViewMouse::TNZScopeDataViewMouse(TNZDataDisplay* ADisplay) : TNZCustomColorDisplayView(ADisplay) {}

TNZDataChart* TNZScopeDataViewMouse::Chart() const
{
    return static_cast<TNZDataChart*>(FDisplay);
}

void TNZScopeDataViewMouse::UpdateHighlight()
{
    const TObject* oldItem = FHighlightedItem;
    const TNZScopeChannelMarker* oldMarker = FHighlightedMarker;
    MouseHitTest();
    if (oldItem != FHighlightedItem || oldMarker != FHighlightedMarker) FDisplay->InvalidateRefresh();
}

void TNZScopeDataViewMouse::MouseHitTest() {}

void TNZScopeDataViewMouse::SwitchMouseHover(TObject* AOld, TObject* ANew)
{
    if (AOld == ANew) return;
    if (auto* old = dynamic_cast<TNZDisplaySelectableCollectionItem*>(AOld)) old->DoMouseLeave();
    if (auto* item = dynamic_cast<TNZDisplaySelectableCollectionItem*>(ANew)) item->DoMouseEnter();
}

void TNZScopeDataViewMouse::Forget(const TObject* AItem)
{
    if (FHighlightedItem == AItem) FHighlightedItem = nullptr;
    if (FExtHighlightMarkerGroup == AItem) FExtHighlightMarkerGroup = nullptr;
    if (FMouseDownElement && static_cast<const TObject*>(FMouseDownElement) == AItem) FMouseDownElement = nullptr;
}

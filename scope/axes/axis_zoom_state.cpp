#include "scope/axes/axis_zoom_state.h"

#include "scope/axes/display_axis.h"

void TNZAxisZoomList::Add(TNZDisplayAxis* AAxis)
{
    FItems.push_back({AAxis, AAxis->ZoomMin(), AAxis->ZoomMax(), AAxis->IsZoomed()});
}

bool TNZAxisZoomList::IsEqual(const TNZAxisZoomList& AOther) const
{
    if (Count() != AOther.Count()) return false;
    for (const TNZAxisZoomListItem& own : FItems) {
        const TNZAxisZoomListItem* other = nullptr;
        for (const TNZAxisZoomListItem& item : AOther.FItems) {
            if (item.Axis == own.Axis) {
                other = &item;
                break;
            }
        }
        if (!other || other->Zoomed != own.Zoomed) return false;
        if (own.Zoomed && (own.Min != other->Min || own.Max != other->Max)) return false;
    }
    return true;
}

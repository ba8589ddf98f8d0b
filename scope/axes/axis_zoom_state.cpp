/*
 * Records the zoom windows of a set of axes and keeps a bounded stack of such records. Add copies
 * each axis's window and flag, while the axis itself is kept as a plain pointer that serves as its
 * identity in comparisons. Get returns the states newest first and hands ownership to the caller.
 */
#include "scope/axes/axis_zoom_state.h"

#include "scope/axes/display_axis.h"

void TNZAxisZoomList::Add(TNZDisplayAxis* AAxis)
{
    FItems.push_back({AAxis, AAxis->ZoomMin(), AAxis->ZoomMax(), AAxis->IsZoomed()});
}

bool TNZAxisZoomList::IsEqual(const TNZAxisZoomList& AOther) const
{
    // With equal counts and each axis listed once, finding every own axis in the other list proves
    // the sets equal, whatever their order.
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

namespace {
constexpr std::size_t kMaxZoomSteps = 100;
} // namespace

TNZDisplayZoomList::TNZDisplayZoomList() = default;
TNZDisplayZoomList::~TNZDisplayZoomList() = default;

void TNZDisplayZoomList::Add(std::unique_ptr<TNZAxisZoomList> AAxisList)
{
    if (!FList.empty() && FList.back()->IsEqual(*AAxisList)) return;
    FList.push_back(std::move(AAxisList));
    // The oldest state goes first, so the 101st addition leaves the newest 100.
    if (FList.size() > kMaxZoomSteps) FList.erase(FList.begin());
}

std::unique_ptr<TNZAxisZoomList> TNZDisplayZoomList::Get()
{
    if (FList.empty()) return nullptr;
    std::unique_ptr<TNZAxisZoomList> last = std::move(FList.back());
    FList.pop_back();
    return last;
}

void TNZDisplayZoomList::Clear() { FList.clear(); }

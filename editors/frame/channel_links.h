#pragma once
// The channel list of the pages whose elements link to channels (cursors,
// zones, ellipses): a check mark per channel the selected element links to,
// a check that adds a link (never a second one) or an empty box that
// removes every link to the channel, and the link of the selected, checked
// channel that the embedded editor shows. Templates over the element's
// link collection, which offers Count, GetItem, AddChannel and
// RemoveChannel, its links offering Channel.

#include "platform/widgets/list_box.h"
#include "scope/channels/channel_collection.h"

namespace editors {

template <class Links>
void UpdateChannelChecks(platform::TCheckListBox* AList, Links* ALinks, TNZDisplayChannels* AChannels)
{
    for (int i = 0; i < AList->Count(); ++i) {
        bool linked = false;
        for (int j = 0; ALinks && j < ALinks->Count() && !linked; ++j)
            linked = i < AChannels->Count() && ALinks->GetItem(j)->Channel() == AChannels->GetItem(i);
        AList->SetChecked(i, linked);
    }
}

// The link of the selected channel when its row is checked, searched from
// the last link to the first; null otherwise.
template <class Links>
auto SelectedChannelLink(platform::TCheckListBox* AList, Links* ALinks, TNZDisplayChannels* AChannels)
    -> decltype(ALinks->GetItem(0))
{
    const int row = AList->ItemIndex();
    if (!ALinks || row < 0 || row >= AChannels->Count() || !AList->Checked(row)) return nullptr;
    TNZDisplayChannel* channel = AChannels->GetItem(row);
    for (int j = ALinks->Count() - 1; j >= 0; --j)
        if (ALinks->GetItem(j)->Channel() == channel) return ALinks->GetItem(j);
    return nullptr;
}

// The user changed the selected channel's check mark.
template <class Links>
void ApplyChannelCheck(platform::TCheckListBox* AList, Links* ALinks, TNZDisplayChannels* AChannels)
{
    const int row = AList->ItemIndex();
    if (row < 0 || row >= AChannels->Count()) return;
    if (AList->Checked(row))
        ALinks->AddChannel(AChannels->GetItem(row));
    else
        ALinks->RemoveChannel(AChannels->GetItem(row));
}

} // namespace editors

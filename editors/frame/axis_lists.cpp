/*
 * Fills each combo box with the captions of one direction's axes, asking the chart for index 0, 1,
 * 2 and so on.
 */
#include "editors/frame/axis_lists.h"

#include <string>
#include <vector>

#include "scope/axes/display_axis.h"
#include "scope/core/data_chart.h"

namespace {

template <class GetAxis>
void Fill(platform::TComboBox* AList, GetAxis Axis)
{
    std::vector<std::string> captions;
    // A null axis ends the walk, so the getter must return null past the last index; with no axes
    // the list becomes empty.
    for (int i = 0; TNZDisplayAxis* axis = Axis(i); ++i)
        captions.push_back(axis->GetAxisLabelText());
    AList->SetItems(captions);
}

} // namespace

void FillAxisLists(TNZDataChart* AScope, platform::TComboBox* AXList, platform::TComboBox* AYList)
{
    Fill(AXList, [AScope](int i) { return AScope->GetXAxis(i); });
    Fill(AYList, [AScope](int i) { return AScope->GetYAxis(i); });
}

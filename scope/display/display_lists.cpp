/*
 * Keeps components and views as plain pointers in the order they were placed. Adding does not look
 * for duplicates, and removing an entry that is absent changes nothing.
 */
#include "scope/display/display_lists.h"

#include <algorithm>

int TNZDisplayComponents::Add(TNZDisplayComponent* AObject)
{
    FList.push_back(AObject);
    return Count() - 1;
}

void TNZDisplayComponents::Remove(TNZDisplayComponent* AObject)
{
    const auto it = std::find(FList.begin(), FList.end(), AObject);
    if (it != FList.end()) FList.erase(it);
}

int TNZDisplayViews::IndexOf(const TNZDisplayView* AObject) const
{
    const auto it = std::find(FList.begin(), FList.end(), AObject);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

int TNZDisplayViews::Add(TNZDisplayView* AObject)
{
    FList.push_back(AObject);
    return Count() - 1;
}

void TNZDisplayViews::Remove(TNZDisplayView* AObject)
{
    const int index = IndexOf(AObject);
    if (index >= 0) FList.erase(FList.begin() + index);
}

// Appending first leaves the old entry as the first match, which Remove then erases: A B C with A
// becomes A B C A, then B C A. A view that was not in the list is appended and removed again, so
// the list stays as it was.
void TNZDisplayViews::Reassign(TNZDisplayView* AObject)
{
    FList.push_back(AObject);
    Remove(AObject);
}

void TNZDisplayViews::AddAfter(TNZDisplayView* AAfterObject, TNZDisplayView* AObject)
{
    const int index = IndexOf(AAfterObject);
    if (index < 0 || index == Count() - 1)
        FList.push_back(AObject);
    else
        FList.insert(FList.begin() + index + 1, AObject);
}

void TNZDisplayViews::AddBefore(TNZDisplayView* AAfterObject, TNZDisplayView* AObject)
{
    const int index = IndexOf(AAfterObject);
    if (index < 0)
        FList.push_back(AObject);
    else
        FList.insert(FList.begin() + index, AObject);
}

#pragma once
// The saved zoom state of the display's axes: one entry per axis with its
// zoom window and whether it is zoomed. The zoom history keeps a list of
// these states for undo and redo.

#include <vector>

class TNZDisplayAxis;

struct TNZAxisZoomListItem {
    TNZDisplayAxis* Axis = nullptr;
    double Min = 0;
    double Max = 0;
    bool Zoomed = false;
};

class TNZAxisZoomList {
public:
    // Appends AAxis with its current window and zoomed flag.
    void Add(TNZDisplayAxis* AAxis);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TNZAxisZoomListItem& Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
    // Same axes, same zoomed flags, and the same windows where both are
    // zoomed (the window of an axis that is not zoomed does not count).
    bool IsEqual(const TNZAxisZoomList& AOther) const;

private:
    std::vector<TNZAxisZoomListItem> FItems;
};
